#pragma once

namespace zelkora {

struct CommandArea;

// "Gruppentexte" and "Ersetzen" over the marked rows.
class AnnotationCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
