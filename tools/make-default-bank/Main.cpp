// make-default-bank: writes the built-in bank (resources/VstBank.fxb), the
// default document (factory waves, default values) as a preset bank whose
// chunk is in the host's save format. Run it after changing the document's
// defaults or the factory waves; the core library embeds the file, and a
// test fails while the checked-in bank and a fresh default document differ.
//
// usage: make-default-bank OUTPUT.fxb

#include "framework/factory/ProductFactory.h"
#include "platform/LinuxPreferenceStore.h"
#include "plugin_state/document/PluginStateBase.h"
#include "plugin_state/transmit/PluginStateTransmitter.h"
#include "plugin_state/presets/PresetFile.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
// Preferences of a throw-away folder: the document reads its start values
// from them, and the user's own must neither be read nor written.
class BankProductFactory : public ProductFactory
{
public:
    explicit BankProductFactory (juce::File folder) : root (std::move (folder)) {}

protected:
    std::shared_ptr<PreferenceStore> createPreferenceStore() const override
    {
        return std::make_shared<LinuxPreferenceStore> (root);
    }

private:
    juce::File root;
};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: make-default-bank OUTPUT.fxb\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto preferences = juce::File::createTempFile ("default-bank-preferences");

    int status = 1;
    {
        BankProductFactory factory (preferences);
        factory.initBaseDomain();

        auto* transmitter = factory.getService<PluginStateTransmitter> (ServiceDomain::instance);
        std::shared_ptr<PluginStateBase> document = factory.createInitialState();

        if (transmitter != nullptr && document != nullptr)
        {
            juce::MemoryBlock chunk;
            StateTransferRequest request (chunk, document);
            transmitter->setFormat (PluginStateTransmitter::Format::zip);
            transmitter->save (request);

            juce::MemoryOutputStream bank;
            PresetFile::writeBankFile (bank, chunk);

            if (chunk.getSize() > 0 && output.replaceWithData (bank.getData(), bank.getDataSize()))
            {
                std::cout << output.getFullPathName() << ": " << bank.getDataSize() << " bytes, chunk "
                          << chunk.getSize() << " bytes\n";
                status = 0;
            }
        }

        if (status != 0)
            std::cerr << "make-default-bank: could not write " << output.getFullPathName() << "\n";
    }

    preferences.deleteRecursively();
    return status;
}
