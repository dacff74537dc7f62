/*
 * Translates between preference keys and the named values of a store that may be absent. Without a
 * store, reads give empty text and writes do nothing.
 */
#include "framework/preferences/Preferences.h"

Preferences::Preferences (const ServiceProvider& provider, const ProductInfo& product,
                          std::shared_ptr<PreferenceStore> storeToUse)
    : ServiceProviderCarrier (provider),
      productKey (product.name),
      store (std::move (storeToUse))
{
}

juce::String Preferences::get (const PreferenceKey& key) const
{
    if (store == nullptr)
        return {};

    const auto value = store->read (productKey, key.getStoredName());
    if (! value.has_value())
        return {};

    juce::String text;
    switch (value->type)
    {
        case PreferenceStore::Value::Type::string: text = value->text; break;
        // The cast makes the number signed: a stored 0xFFFFFFFF reads as "-1".
        case PreferenceStore::Value::Type::dword:  text = juce::String ((int32_t) value->number); break;
        case PreferenceStore::Value::Type::other:  return {};
    }

    // In UTF-8 a character outside ASCII consists of bytes from 128 up, so one such byte rejects
    // the whole value, not just that character.
    for (auto* c = text.toRawUTF8(); *c != 0; ++c)
        if ((unsigned char) *c >= 128)
            return {};
    return text;
}

void Preferences::set (const PreferenceKey& key, const juce::String& text)
{
    if (store == nullptr)
        return;

    if (text.isEmpty())
        store->remove (productKey, key.getStoredName());
    else
        store->writeString (productKey, key.getStoredName(), text);
}
