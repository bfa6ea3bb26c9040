#pragma once

#include "CProgramm.h"

#include <vector>

namespace zelkora {

class SettingsStore;

// The programs of the "Programme" menu (ten at most), kept in the settings section "Ini_Prog".
class CProgrammArray : public std::vector<CProgramm>
{
public:
    static constexpr int kMax = 10;
    static constexpr int kFirstCommand = 32791;

    // Appends a program: refused (false) when ten are there already; the command number follows
    // its place, and a program with a path gets its file name as menu text and its path as
    // tooltip when those are empty.
    bool add(CProgramm program);
    // The stored programs, up to the first whose file or menu text is missing.
    void load(const SettingsStore& settings);
    // Removes what "Anzahl" said was stored, then writes these programs.
    void save(SettingsStore& settings) const;
    const CProgramm* byCommand(int commandId) const;
};

} // namespace zelkora
