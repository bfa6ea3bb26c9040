#pragma once

namespace zelkora::test {

// True (the default): the search dialog that opening a project shows is answered with
// "Rücksetzen" and "Suchen". Tests of the dialog itself switch it off.
extern bool autoAcceptSearchDialog;

} // namespace zelkora::test
