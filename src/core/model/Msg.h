#pragma once

namespace zelkora {

// The notifications that windows send each other through the main window's broadcast.
enum class Msg {
    ZELKORA_LISTE_TO_DLG,
    ZELKORA_DLG_TO_LISTE,
    ZELKORA_RESET_DLG,
    ZELKORA_LISTE_MARK,
    ZELKORA_LISTE_CHANGE,
    ZELKORA_CHANGE_VISUAL_STYLE,
    ZELKORA_THUMBNAIL_CREATED,
    ZELKORA_GET_SELECTED_ITEM,
    ZELKORA_GET_SET_POSITION,
    ZELKORA_PROPERTY_GRIDDATA,
    ZELKORA_AFTER_PASTE,
    ZELKORA_MSGDLGPROGRESS,
    ZELKORA_DLG_SUCHEN,
    ZELKORA_DLG_GRUPPE,
    ZELKORA_MSGVLCPLAYER_KEY,
    // Entries are about to leave the catalogue: extra is a const std::vector<CListData*>*.
    ZELKORA_ENTRIES_REMOVED,
    // The storyboard of record.entry was made.
    ZELKORA_STORYBOARD_CREATED,
};

} // namespace zelkora
