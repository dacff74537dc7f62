/*
 * Launches real child programs through DetachedProcess::start and checks what reaches them. One
 * test writes a shell script that records its argument count, its first argument and whether
 * descriptor 57 is open, then polls for the script's output file and compares the three lines. The
 * other hands start programs that cannot run and expects false for each.
 */
#include "platform/DetachedProcess.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace
{
// Polls for at most 500 x 10 ms, about five seconds, so a child that never writes fails the test
// instead of hanging it.
bool waitForFile (const juce::File& file)
{
    for (int i = 0; i < 500 && ! file.existsAsFile(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    // The program may still be writing it.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    return file.existsAsFile();
}
} // namespace

// Starts a small script of ours in place of a browser.
TEST (DetachedProcess, passesEachArgumentAsItIsWithoutAShell)
{
    TemporaryFolder folder;
    const auto out = folder.get().getChildFile ("out.txt");
    const auto script = folder.get().getChildFile ("record");
    constexpr int inheritedProbe = 57;
    // The script writes out.tmp and renames it, so out.txt appears with its full content. It
    // changes to its own folder first, because the child's working directory is not otherwise
    // known here.
    ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\n"
                                         "cd \"$(dirname \"$0\")\"\n"
                                         "{ echo \"$#\"; printf '%s\\n' \"$1\";"
                                         "  if [ -e /proc/$$/fd/57 ]; then echo open; else echo closed; fi; } > out.tmp\n"
                                         "mv out.tmp out.txt\n", false, false, "\n"));
    ASSERT_TRUE (script.setExecutePermission (true));

    // A descriptor of ours without close-on-exec, as a host may hold.
    const auto probe = ::open ("/dev/null", O_RDONLY);
    ASSERT_GE (probe, 0);
    // dup2 leaves close-on-exec clear on the new descriptor, so a plain exec would pass it on. The
    // number must match the 57 written in the script.
    ASSERT_EQ (::dup2 (probe, inheritedProbe), inheritedProbe);
    ::close (probe);

    const juce::String url ("https://example.com/a;touch${IFS}pwned$(touch pwned2)`touch pwned3`&x=1|y");
    juce::StringArray arguments (script.getFullPathName());
    arguments.add (url);
    const auto started = DetachedProcess::start (arguments);
    ::close (inheritedProbe);
    ASSERT_TRUE (started);

    ASSERT_TRUE (waitForFile (out));
    juce::StringArray expected ("1");
    expected.add (url);
    expected.add ("closed");
    EXPECT_EQ (juce::StringArray::fromLines (out.loadFileAsString().trimEnd()), expected);
    // out.tmp was renamed to out.txt, which leaves "record" and "out.txt".
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 2); // the script and its output only
}

TEST (DetachedProcess, aProgramThatCannotStartIsReported)
{
    TemporaryFolder folder;
    const auto notExecutable = folder.get().getChildFile ("plain");
    // The content is a valid script, so only the missing execute permission can make the start
    // fail.
    ASSERT_TRUE (notExecutable.replaceWithText ("#!/bin/sh\n"));

    EXPECT_FALSE (DetachedProcess::start ({}));
    EXPECT_FALSE (DetachedProcess::start ({ "" }));
    EXPECT_FALSE (DetachedProcess::start ({ "tidewell-no-such-program-anywhere" }));
    EXPECT_FALSE (DetachedProcess::start ({ folder.get().getChildFile ("missing").getFullPathName() }));
    EXPECT_FALSE (DetachedProcess::start ({ notExecutable.getFullPathName() }));
}
