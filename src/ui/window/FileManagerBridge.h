#pragma once

#include <QString>

namespace zelkora {

// Shows a file in the desktop's file manager, selected in its folder.
class FileManagerBridge
{
public:
    // Through org.freedesktop.FileManager1; when no file manager answers, the folder is opened.
    // Failures are not reported.
    static void showItem(const QString& path);
};

} // namespace zelkora
