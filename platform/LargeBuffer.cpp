/*
 * Asks the kernel to back the whole 2 MiB blocks inside a buffer with huge pages; it is only a
 * hint, so the call's result is ignored.
 */
#include "platform/LargeBuffer.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseHugePages(QByteArray& Buffer) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(Buffer.data());
    // Rounds the start up and the end down, so only memory inside the buffer is advised: 3 to 9
    // MiB gives 4 to 8. A buffer without a whole aligned block is left alone.
    const std::uintptr_t from = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t to = (begin + std::uintptr_t(Buffer.size())) & ~(huge - 1);
    if (to > from) (void)::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)Buffer;
#endif
}
