#include "platform/report/PdfCompression.h"

#include <dlfcn.h>
#include <zlib.h>

namespace {

constexpr int kPdfPageLevel = 1;
thread_local int t_level = Z_DEFAULT_COMPRESSION;

} // namespace

// Qt's PDF engine compresses each page at zlib's default level and offers no
// way to choose another: its call is answered here, passed on to zlib with
// the chosen level only on a thread that asked for one, unchanged otherwise.
extern "C" int deflateInit_(z_streamp stream, int level, const char *version, int streamSize)
{
    using Init = int (*)(z_streamp, int, const char *, int);
    static const Init zlibInit = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit_"));
    if (!zlibInit)
        return Z_VERSION_ERROR;
    if (level == Z_DEFAULT_COMPRESSION)
        level = t_level;
    return zlibInit(stream, level, version, streamSize);
}

namespace qel::report {

PdfCompression::PdfCompression() : m_previous(t_level)
{
    t_level = kPdfPageLevel;
}

PdfCompression::~PdfCompression()
{
    t_level = m_previous;
}

} // namespace qel::report
