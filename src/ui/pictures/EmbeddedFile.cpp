#include "ui/pictures/EmbeddedFile.h"

#include <TidewellPictures.h>
#include <TidewellResources.h>

#include <algorithm>
#include <deque>

namespace
{
struct Table
{
    std::deque<EmbeddedFile> records; // a deque keeps the addresses stable
    std::vector<const EmbeddedFile*> sorted;

    Table()
    {
        for (int i = 0; i < TidewellPictures::namedResourceListSize; ++i)
        {
            const juce::String original (TidewellPictures::originalFilenames[i]);
            if (! original.endsWithIgnoreCase (".svg"))
                continue; // the typeface files are served by EmbeddedTypeface
            int size = 0;
            const auto* data = TidewellPictures::getNamedResource (TidewellPictures::namedResourceList[i], size);
            records.push_back ({ original, data, size });
        }

        records.push_back ({ "VstBank.fxb", TidewellResources::VstBank_fxb, TidewellResources::VstBank_fxbSize });

        // The catalogue is embedded with the other core resources once the
        // program has one; until then the record is there, empty.
        int textsSize = 0;
        const auto* texts = TidewellResources::getNamedResource ("texts_txt", textsSize);
        records.push_back ({ "texts.txt", texts != nullptr ? texts : "", texts != nullptr ? textsSize : 0 });

        for (auto& r : records)
            sorted.push_back (&r);
        std::sort (sorted.begin(), sorted.end(), [] (auto* a, auto* b) { return a->name < b->name; });
    }

    static const Table& instance()
    {
        static const Table table;
        return table;
    }
};
} // namespace

const std::vector<const EmbeddedFile*>& EmbeddedFiles::all()
{
    return Table::instance().sorted;
}

const EmbeddedFile* EmbeddedFiles::find (const juce::String& name)
{
    for (auto* r : all())
        if (r->name == name)
            return r;
    return nullptr;
}

const EmbeddedFile& EmbeddedFiles::get (const juce::String& name)
{
    if (auto* r = find (name))
        return *r;
    jassertfalse; // a built-in file the program does not carry
    static const EmbeddedFile none { {}, "", 0 };
    return none;
}
