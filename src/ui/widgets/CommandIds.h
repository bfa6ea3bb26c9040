#pragma once

namespace zelkora::cmd {

// Every command of the main window by name. The numbers are part of saved settings, layouts and
// the string table, so they never change.
enum Id : int {
    // Application menu and quick access
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePageSetup = 57606,
    FilePrint = 57607,
    FilePrintDirect = 57608,
    FilePrintPreview = 57609,
    EditUndo = 57643,
    EditRedo = 57644,
    AppAbout = 57664,
    AppExit = 57665,
    Export = 828,
    ExportCsv = 829,
    // Startseite
    AddFiles = 860,
    AddFolder = 861,
    Paste = 810,
    Copy = 811,
    Cut = 812,
    ClearClipboard = 813,
    ViewStatusBar = 59393,
    SaveView1 = 319,
    SaveView2 = 371,
    LoadView1 = 370,
    LoadView2 = 372,
    OriginalLayout = 801,
    MediaPlayerPane = 310,
    VlcPane = 352,
    PropertiesPane = 351,
    TextPane = 353,
    ThumbnailPane = 354,
    Search = 805,
    Replace = 818,
    GroupTexts = 808,
    Programs = 807,
    ProgramManager = 32790,
    ListMenu = 827,
    // Dateitypen
    SelectAllTypes = 379,
    SelectNoTypes = 314,
    EditFileTypes = 809,
    // Bearbeiten
    RefreshProperties = 355,
    ExistenceTest = 804,
    RefreshDrives = 817,
    ThumbnailSize = 821,
    MakeThumbnails = 820,
    PropertiesOnAdding = 806,
    ExistenceTestOnOpening = 819,
    RelocateFiles = 862,
    RescanFolders = 863,
    FindDuplicates = 864,
    MakeStoryboards = 865,
    StoryboardWithThumbnails = 866,
    SaveContactSheets = 867,
    // Metadaten
    CameraData = 851,
    GeoData = 850,
    ShowGeoData = 833,
    GpxExport = 857,
    // Extras
    SoftwareUpdate = 814,
    VlcSoftware = 815,
    Drives = 816,
    NoScreensaver = 822,
    ShowFileName = 823,
    FileNameOptions = 824,
    // The list's own commands (menu "Liste", context menu)
    MarkAll = 32777,
    UnmarkAll = 32776,
    InvertMarks = 32778,
    RemoveMarked = 32779,
    ShowInFileManager = 32782,
    CopyCell = 32852,
    ShowOnlyMarked = 32855,
    ShowAll = 32856,
};

} // namespace zelkora::cmd
