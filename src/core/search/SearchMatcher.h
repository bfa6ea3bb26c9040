#pragma once

#include "CArraySuchfeld.h"
#include "SearchCriteria.h"
#include "model/OleDate.h"

#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// The criteria parsed once, and the test of entries against them.
class SearchMatcher
{
public:
    enum class Outcome { Match, NoMatch, Neutral };
    enum class Scope { AllEntries, ShownRows, MarkedRows };

    explicit SearchMatcher(const SearchCriteria& criteria);

    Outcome testGeneral(CListData& entry) const;
    Outcome testFurther(CListData& entry) const;
    bool isFound(CListData& entry) const;

    // The found entries of a collection, in its order; marked (ascending row indexes) limits
    // the candidates for Scope::MarkedRows.
    std::vector<CListData*> run(CZelkoraDoc& doc, Scope scope, const std::vector<int>& marked = {}) const;
    // Makes the found entries the rows of the list and clears their hidden flag.
    static void show(CZelkoraDoc& doc, std::vector<CListData*> found);

    // A bound from "dd.mm.yyyy" and the time of day appended; not set when it does not parse.
    static OleDate bound(const QString& text, const char* timeOfDay);

private:
    struct TextCriterion
    {
        CArraySuchfeld criterion;
        int field; // which text of the entry
    };
    // Text part of one page: Neutral when it has no criterion.
    bool textsPass(CListData& entry, const std::vector<TextCriterion>& texts, bool textAnd) const;

    std::vector<TextCriterion> m_general;
    std::vector<TextCriterion> m_further;
    bool m_textAnd;
    bool m_furtherTextAnd;
    OleDate m_from;
    OleDate m_to;
    std::array<bool, 4> m_origins;
    bool m_pagesAnd;
    bool m_invert;
    mutable QString m_buffer;
};

} // namespace zelkora
