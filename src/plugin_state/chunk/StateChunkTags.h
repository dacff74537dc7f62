#pragma once

#include <cstddef>

// The leading tags of the compressed chunk formats; each is followed by a NUL
// byte in the chunk.
namespace StateChunkTags
{
inline constexpr char zip[] = "#zip#";
inline constexpr size_t zipLength = sizeof (zip) - 1;
inline constexpr char zipFile[] = "#zipFile#";
inline constexpr size_t zipFileLength = sizeof (zipFile) - 1;
inline constexpr char xml[] = "<?xml";
inline constexpr size_t xmlLength = sizeof (xml) - 1;
} // namespace StateChunkTags
