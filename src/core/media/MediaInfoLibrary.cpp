/*
 * Binds a shared library at run time and wraps its C calls for Qt strings. The load function fills
 * the function table and makes the shared handle; a ThreadHandle puts another one in a
 * thread-local slot. Opening, querying and closing use the thread's handle first and the shared
 * one otherwise, so all three steps for a file belong on the same thread. Loads and unloads are
 * counted in pairs, and ThreadHandles must end before the last unload, which frees the table they
 * need.
 */
#include "MediaInfoLibrary.h"

#include <QFile>

#include <clocale>
#include <cwchar>
#include <dlfcn.h>
#include <langinfo.h>
#include <string>

namespace zelkora {

// The entry points the program calls; the others are only checked for presence.
struct MediaInfoLibrary::Functions
{
    // Each pointer stays null when its symbol is absent, so it is tested, directly or through
    // isAvailable, before a call.
    void* (*newHandle)() = nullptr;
    void (*deleteHandle)(void*) = nullptr;
    size_t (*open)(void*, const wchar_t*) = nullptr;
    void (*close)(void*) = nullptr;
    const wchar_t* (*get)(void*, int, size_t, const wchar_t*, int, int) = nullptr;
    const wchar_t* (*option)(void*, const wchar_t*, const wchar_t*) = nullptr;
};

namespace {

const char* const kEntryPoints[] = {
    "MediaInfo_New", "MediaInfoList_New", "MediaInfo_Delete", "MediaInfoList_Delete",
    "MediaInfo_Open", "MediaInfoList_Open", "MediaInfo_Open_Buffer_Init",
    "MediaInfo_Open_Buffer_Continue", "MediaInfo_Open_Buffer_Continue_GoTo_Get",
    "MediaInfo_Open_Buffer_Finalize", "MediaInfo_Open_NextPacket", "MediaInfo_Close",
    "MediaInfoList_Close", "MediaInfo_Inform", "MediaInfoList_Inform", "MediaInfo_GetI",
    "MediaInfoList_GetI", "MediaInfo_Get", "MediaInfoList_Get", "MediaInfo_Output_Buffer_Get",
    "MediaInfo_Output_Buffer_GetI", "MediaInfo_Option", "MediaInfoList_Option",
    "MediaInfo_State_Get", "MediaInfoList_State_Get", "MediaInfo_Count_Get",
    "MediaInfoList_Count_Get", "MediaInfoList_Count_Get_Files",
};

template<typename T>
void resolve(void* module, const char* name, T& out)
{
    out = reinterpret_cast<T>(dlsym(module, name));
}

} // namespace

MediaInfoLibrary& MediaInfoLibrary::instance()
{
    static MediaInfoLibrary library;
    return library;
}

void MediaInfoLibrary::ensureUtf8CType()
{
    const char* codeset = nl_langinfo(CODESET);
    // A locale that is already UTF-8 is left alone; otherwise only the character type changes, not
    // the number or date formats.
    if (!codeset || QByteArray(codeset).compare("UTF-8", Qt::CaseInsensitive) != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

int MediaInfoLibrary::load(const QString& libraryPath)
{
    // The count rises on a failed load too; a new attempt is made only after unload has brought it
    // back to 0.
    if (m_loadCount++ > 0)
        return m_handle ? 1 : -1;
    m_module = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module)
        return -1;
    bool all = true;
    for (const char* name : kEntryPoints)
        all = dlsym(m_module, name) != nullptr && all;
    m_fn = new Functions;
    resolve(m_module, "MediaInfo_New", m_fn->newHandle);
    resolve(m_module, "MediaInfo_Delete", m_fn->deleteHandle);
    resolve(m_module, "MediaInfo_Open", m_fn->open);
    resolve(m_module, "MediaInfo_Close", m_fn->close);
    resolve(m_module, "MediaInfo_Get", m_fn->get);
    resolve(m_module, "MediaInfo_Option", m_fn->option);
    if (m_fn->newHandle)
        m_handle = m_fn->newHandle();
    // Newer libraries answer the older codec parameters (Codec/String, Codec_Profile,
    // Codec_Settings) only in legacy mode; without it those fields would stay empty.
    if (m_handle && m_fn->option)
        m_fn->option(m_handle, L"Legacy", L"1");
    // With 27 of the 28 names found this is -1, yet the handle may exist; isAvailable tells
    // whether queries can be made.
    return all ? 1 : -1;
}

void MediaInfoLibrary::unload()
{
    // Two loads need two unloads: the first lowers 2 to 1 and returns, the second frees
    // everything. An extra call at 0 does nothing.
    if (m_loadCount == 0 || --m_loadCount > 0)
        return;
    // The handle goes before dlclose, since the code that deletes it lives in the module. m_handle
    // is set only when m_fn is, so testing it guards the table too.
    if (m_handle && m_fn->deleteHandle)
        m_fn->deleteHandle(m_handle);
    m_handle = nullptr;
    delete m_fn;
    m_fn = nullptr;
    if (m_module)
        dlclose(m_module);
    m_module = nullptr;
}

bool MediaInfoLibrary::isAvailable() const { return m_handle && m_fn && m_fn->get; }

QString MediaInfoLibrary::missingText()
{
    return QStringLiteral("Die MediaInfo-Bibliothek (libmediainfo.so.0) kann nicht geladen werden. Ohne "
                          "sie bleiben die technischen Eigenschaften der Videos leer.\n"
                          "Bitte das Paket libmediainfo0v5 installieren.");
}

namespace {

// The handle of a worker thread; null on every other thread, which uses the shared one.
thread_local void* t_handle = nullptr;

} // namespace

void* MediaInfoLibrary::handle() const { return t_handle ? t_handle : m_handle; }

MediaInfoLibrary::ThreadHandle::ThreadHandle()
{
    MediaInfoLibrary& lib = instance();
    // A nested ThreadHandle finds the slot filled and leaves m_own false, so only the outer one
    // deletes the handle. A shared handle also proves that newHandle resolved.
    if (!lib.isAvailable() || t_handle)
        return;
    t_handle = lib.m_fn->newHandle();
    if (t_handle && lib.m_fn->option)
        lib.m_fn->option(t_handle, L"Legacy", L"1");
    m_own = t_handle != nullptr;
}

MediaInfoLibrary::ThreadHandle::~ThreadHandle()
{
    if (!m_own)
        return;
    MediaInfoLibrary& lib = instance();
    if (lib.m_fn && lib.m_fn->deleteHandle)
        lib.m_fn->deleteHandle(t_handle);
    t_handle = nullptr;
}

void MediaInfoLibrary::open(const QString& path)
{
    if (handle() && m_fn->open)
        m_fn->open(handle(), path.toStdWString().c_str());
}

void MediaInfoLibrary::close()
{
    if (handle() && m_fn->close)
        m_fn->close(handle());
}

QString MediaInfoLibrary::get(StreamKind kind, const QString& parameter)
{
    if (!isAvailable())
        return {};
    const wchar_t* answer = m_fn->get(handle(), kind, 0, parameter.toStdWString().c_str(), 1, 0);
    return answer ? QString::fromWCharArray(answer) : QString();
}

QString MediaInfoLibrary::option(const QString& name, const QString& value)
{
    // Goes to the shared handle even on a worker thread, unlike open, get and close.
    if (!m_handle || !m_fn->option)
        return {};
    const wchar_t* answer =
        m_fn->option(m_handle, name.toStdWString().c_str(), value.toStdWString().c_str());
    return answer ? QString::fromWCharArray(answer) : QString();
}

} // namespace zelkora
