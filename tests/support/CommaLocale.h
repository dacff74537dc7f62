#pragma once

#include <juce_core/juce_core.h>

#include <clocale>
#include <cstdlib>
#include <locale>

struct CommaDecimalPoint : public std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

// Makes the process use a locale whose decimal separator is a comma, both for
// the C library and as the global C++ locale, and restores the previous ones.
// Where no such locale is installed, one is compiled into a temporary
// directory and found through LOCPATH.
class CommaLocale
{
public:
    CommaLocale()
    {
        for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8" })
            if (select (name))
                return;

        // No such locale installed: compile one into a private directory.
        const auto dir = juce::File::createTempFile ("locales");
        if (dir.createDirectory().wasOk())
        {
            temporaryDirectory = dir;
            const auto target = dir.getChildFile ("de_DE.UTF-8").getFullPathName();
            juce::ChildProcess compiler;
            if (compiler.start (juce::StringArray { "localedef", "-i", "de_DE", "-f", "UTF-8", target })
                && compiler.waitForProcessToFinish (60000))
            {
                setenv ("LOCPATH", dir.getFullPathName().toRawUTF8(), 1);
                setLocPath = true;
                select ("de_DE.UTF-8");
            }
        }
    }

    ~CommaLocale()
    {
        std::setlocale (LC_ALL, previousC.toRawUTF8());
        std::locale::global (previousCpp);
        if (setLocPath)
            unsetenv ("LOCPATH");
        if (temporaryDirectory.exists())
            temporaryDirectory.deleteRecursively();
    }

    bool isActive() const { return active; }

private:
    bool select (const char* name)
    {
        if (std::setlocale (LC_ALL, name) == nullptr)
            return false;

        if (std::localeconv()->decimal_point[0] != ',')
        {
            std::setlocale (LC_ALL, previousC.toRawUTF8());
            return false;
        }

        // The C++ side gets a comma through its own facet: streams then
        // write "20,6" whatever locales the machine has.
        std::locale::global (std::locale (std::locale::classic(), new CommaDecimalPoint()));

        active = true;
        return true;
    }

    juce::String previousC { std::setlocale (LC_ALL, nullptr) };
    std::locale previousCpp;
    juce::File temporaryDirectory;
    bool setLocPath = false;
    bool active = false;
};

