#pragma once

namespace zelkora {

struct CommandArea;
class ListPrinter;

// "Drucken": quick print on the default printer, the preview (which prints and saves a PDF),
// and the page setup, all of the list as it is shown.
class PrintCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
