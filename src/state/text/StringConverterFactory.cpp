/*
 * Wraps a display function in a local converter class that overrides only toString, so reading
 * text stays with the base class.
 */
#include "state/text/StringConverterFactory.h"

namespace StringConverterFactory
{
std::shared_ptr<const FloatStateStringConverter> createForFloat (std::function<juce::String (float)> format)
{
    class Converter : public FloatStateStringConverter
    {
    public:
        explicit Converter (std::function<juce::String (float)> f) : function (std::move (f)) {}

        juce::String toString (const float& value) const override
        {
            // Calling an empty std::function would throw, so without one the plain number is
            // written.
            return function ? function (value) : FloatStateStringConverter::toString (value);
        }

    private:
        const std::function<juce::String (float)> function;
    };

    return std::make_shared<const Converter> (std::move (format));
}
} // namespace StringConverterFactory
