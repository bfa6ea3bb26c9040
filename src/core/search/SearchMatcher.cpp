/*
 * Tests entries against criteria that the constructor parses once, and puts the found ones into
 * the list. isFound() combines the results of the two pages; run() applies it to the chosen
 * candidates and show() takes such a result. The text tests share one upper-case buffer although
 * they are const, so a matcher must not be used by two threads at once.
 */
#include "SearchMatcher.h"

#include "model/CZelkoraDoc.h"

namespace zelkora {

namespace {

enum Field { Description, Scenes, Persons, Places, FileName, Folder, Type };

// A date value of 0 or less counts as not set, even with a valid status.
bool isSet(const OleDate& d) { return d.status == OleDate::Valid && d.value > 0.0; }

} // namespace

OleDate SearchMatcher::bound(const QString& text, const char* timeOfDay)
{
    if (text.isEmpty())
        return {0.0, OleDate::Invalid};
    return OleDate::parse(text + QLatin1Char(' ') + QLatin1String(timeOfDay));
}

SearchMatcher::SearchMatcher(const SearchCriteria& c)
    : m_textAnd(c.textAnd), m_furtherTextAnd(c.furtherTextAnd), m_from(bound(c.dateFrom, "00:00:00")),
      m_to(bound(c.dateTo, "23:59:59")), m_origins(c.origins), m_pagesAnd(c.pagesAnd), m_invert(c.invert)
{
    // A field without any alternative, such as an empty one or ";", is left out: an empty
    // criterion matches nothing and would fail every entry under "and".
    const auto add = [](std::vector<TextCriterion>& list, const QString& text, int field) {
        CArraySuchfeld parsed = CArraySuchfeld::parse(text);
        if (!parsed.empty())
            list.push_back({std::move(parsed), field});
    };
    add(m_general, c.description, Description);
    add(m_general, c.sceneDescription, Scenes);
    add(m_general, c.persons, Persons);
    add(m_general, c.places, Places);
    add(m_further, c.fileName, FileName);
    add(m_further, c.folder, Folder);
    add(m_further, c.type, Type);
}

bool SearchMatcher::textsPass(CListData& e, const std::vector<TextCriterion>& texts, bool textAnd) const
{
    QString scenes;
    for (const TextCriterion& t : texts) {
        QStringView text;
        switch (t.field) {
        case Description: text = e.description; break;
        // text is only a view, so the string it shows is kept in scenes for the rest of the round.
        case Scenes: text = scenes = e.sceneText(); break;
        case Persons: text = e.persons; break;
        case Places: text = e.places; break;
        case FileName: text = e.fileName; break;
        case Folder: text = e.effectiveDirectory(); break;
        default: text = e.type.text(); break;
        }
        // An empty text never matches, not even "+", which fits every other text.
        bool match = false;
        if (!text.isEmpty()) {
            CArraySuchfeld::upperInto(m_buffer, text);
            match = t.criterion.matches(m_buffer);
        }
        if (textAnd && !match)
            return false;
        if (!textAnd && match)
            return true;
    }
    // Reached under "and" when nothing failed, under "or" when nothing matched. An empty list
    // would fail under "or", so the callers test for it first.
    return textAnd;
}

SearchMatcher::Outcome SearchMatcher::testGeneral(CListData& e) const
{
    const bool noText = m_general.empty();
    bool pass = noText || textsPass(e, m_general, m_textAnd);
    if (pass) {
        const bool hasDate = e.date.status == OleDate::Valid && e.date.value > 0.0;
        // Both bounds are inclusive. An entry without a date fails as soon as one bound is set.
        if (hasDate) {
            if ((isSet(m_from) && e.date.value < m_from.value) || (isSet(m_to) && e.date.value > m_to.value))
                pass = false;
        } else if (isSet(m_from) || isSet(m_to)) {
            pass = false;
        }
    }
    if (pass && e.origin <= 3 && !m_origins[e.origin])
        pass = false;
    if (!pass)
        return Outcome::NoMatch;
    return noText ? Outcome::Neutral : Outcome::Match;
}

SearchMatcher::Outcome SearchMatcher::testFurther(CListData& e) const
{
    if (m_further.empty())
        return Outcome::Neutral;
    return textsPass(e, m_further, m_furtherTextAnd) ? Outcome::Match : Outcome::NoMatch;
}

bool SearchMatcher::isFound(CListData& e) const
{
    const Outcome a = testGeneral(e);
    const Outcome b = testFurther(e);
    const bool noneFails = a != Outcome::NoMatch && b != Outcome::NoMatch;
    // Under "or" a neutral page does not count as a match: a general page with only a date gives
    // Neutral at best, so a failed file name still rejects the entry. Two neutral pages find it.
    const bool found = m_pagesAnd ? noneFails : (a == Outcome::Match || b == Outcome::Match || noneFails);
    return m_invert ? !found : found;
}

std::vector<CListData*> SearchMatcher::run(CZelkoraDoc& doc, Scope scope, const std::vector<int>& marked) const
{
    std::vector<CListData*> found;
    if (scope == Scope::AllEntries) {
        for (const auto& e : doc.allEntries) {
            if (isFound(*e))
                found.push_back(e.get());
        }
        return found;
    }
    if (scope == Scope::ShownRows) {
        for (CListData* e : doc.shownEntries) {
            if (isFound(*e))
                found.push_back(e);
        }
        return found;
    }
    for (int row : marked) {
        if (row >= 0 && size_t(row) < doc.shownEntries.size() && isFound(*doc.shownEntries[size_t(row)]))
            found.push_back(doc.shownEntries[size_t(row)]);
    }
    return found;
}

void SearchMatcher::show(CZelkoraDoc& doc, std::vector<CListData*> found)
{
    // What the search leaves out counts as hidden, so that "Alle wieder anzeigen" brings it back.
    for (const auto& e : doc.allEntries)
        e->hidden = 1;
    // Only after all have been hidden, or the found ones would be hidden again.
    for (CListData* e : found)
        e->hidden = 0;
    doc.shownEntries = std::move(found);
}

} // namespace zelkora
