#pragma once

#include <QString>

namespace zelkora {

// The MediaInfo library, loaded at run time, with one handle for the program's own thread and
// one for each worker thread that holds a ThreadHandle. Without the library every query
// answers an empty text.
class MediaInfoLibrary
{
public:
    enum StreamKind { General = 0, Video = 1, Audio = 2 };

    static MediaInfoLibrary& instance();

    // While it lives, open/get/close on this thread use a handle of the thread's own, so that
    // workers read files side by side. Made on the worker thread after load().
    class ThreadHandle
    {
    public:
        ThreadHandle();
        ~ThreadHandle();
        ThreadHandle(const ThreadHandle&) = delete;
        ThreadHandle& operator=(const ThreadHandle&) = delete;

    private:
        bool m_own = false;
    };

    // Loads the library (once; later calls only count) and creates the handle. Returns 1 when
    // all 28 entry points resolved, -1 otherwise; the handle exists whenever the library loaded.
    int load(const QString& libraryPath = QStringLiteral("libmediainfo.so.0"));
    void unload();
    bool isAvailable() const;
    // What to tell the user when the library could not be loaded, with the package to install.
    static QString missingText();

    // File names with umlauts reach the library only through a UTF-8 character type.
    static void ensureUtf8CType();

    void open(const QString& path);
    void close();
    // Stream number 0, the value as text, looked up by name; the text is copied at once.
    QString get(StreamKind kind, const QString& parameter);
    QString option(const QString& name, const QString& value);

private:
    MediaInfoLibrary() = default;
    struct Functions;
    void* handle() const;

    void* m_module = nullptr;
    void* m_handle = nullptr;
    int m_loadCount = 0;
    Functions* m_fn = nullptr;
};

} // namespace zelkora
