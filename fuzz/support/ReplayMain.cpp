// Replays fuzz inputs without libFuzzer: every file named on the command line,
// or every file inside a folder named there, goes through the fuzz target once.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

static int replay (const std::filesystem::path& file)
{
    std::ifstream in (file, std::ios::binary);
    std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput (reinterpret_cast<const uint8_t*> (bytes.data()), bytes.size());
    return 1;
}

int main (int argc, char** argv)
{
    int count = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path (argv[i]);
        if (std::filesystem::is_directory (path))
        {
            for (auto& entry : std::filesystem::recursive_directory_iterator (path))
                if (entry.is_regular_file())
                    count += replay (entry.path());
        }
        else
            count += replay (path);
    }
    std::printf ("replayed %d inputs\n", count);
    return 0;
}
