/*
 * Walks a type description and fills a value from the matching value tree nodes. The container is
 * the node whose parts are being read and current is the part in hand: members and elements choose
 * the next current, while complex values and enumerations hand over to a child decoder whose
 * container is that node. Pointers and projections add no node, so the same decoder goes on. A
 * versioned type has its tree upgraded in place first and is then read by a fresh decoder.
 */
#include "state/codec/ValueTreeDecoder.h"

#include "state/codec/ValueTreeAccessor.h"
#include "state/codec/ValueTreeIds.h"
#include "state/codec/ValueTreeTranscoderSettings.h"
#include "state/describe/ComplexTypeDescriptor.h"
#include "state/describe/DiverseTypeDescriptor.h"
#include "state/describe/EnumerationTypeDescriptor.h"
#include "state/describe/PointerTypeDescriptor.h"
#include "state/describe/PrimitiveTypeDescriptor.h"
#include "state/describe/VersionedTypeDescriptor.h"
#include "state/model/StateModel.h"
#include "state/model/ValueAdapter.h"
#include "state/text/LoadedVar.h"
#include "state/text/NumberText.h"

#include <cmath>

// The fallback reads the container member, not the parameter that was moved from, so container
// must stay declared before current.
ValueTreeDecoder::ValueTreeDecoder (ValueTreeTranscoderSettings* settingsToUse, juce::ValueTree containerToUse,
                                    juce::ValueTree currentToUse)
    : settings (settingsToUse), container (std::move (containerToUse)),
      current (currentToUse.isValid() ? std::move (currentToUse) : container)
{
}

ServiceProvider* ValueTreeDecoder::getServiceProvider()
{
    return settings != nullptr ? settings->getServiceProvider() : nullptr;
}

void ValueTreeDecoder::addMessage (const juce::String& message)
{
    if (settings != nullptr)
        settings->addMessage (message);
}

// Some enter methods return this decoder itself, which must not be deleted. A null child is
// harmless.
void ValueTreeDecoder::deleteChild (ValueVisitor* child)
{
    if (child != this)
        delete child;
}

// The child takes the pending name as its path: below "phases[3]" a member "level" is reported as
// "phases[3].level". The caller owns the child, and the matching leave method deletes it.
ValueTreeDecoder* ValueTreeDecoder::createChild()
{
    auto* child = new ValueTreeDecoder (settings, current, current);
    child->path = pendingName;
    return child;
}

// The node's type must equal the descriptor's name exactly, so a renamed type needs a translator
// for older trees.
bool ValueTreeDecoder::checkType (const TypeDescriptor& descriptor)
{
    if (! current.isValid())
    {
        addMessage ("Missing element: " + descriptor.getName());
        return false;
    }

    const auto found = current.getType().toString();

    if (found != descriptor.getName())
    {
        addMessage ("Element " + descriptor.getName() + " expected, but found " + found);
        return false;
    }

    return true;
}

void ValueTreeDecoder::visitPrimitive (const PrimitiveTypeDescriptor& descriptor, void* value)
{
    if (! checkType (descriptor))
        return;

    // A node without a "value" property leaves the value as it is, with no message.
    if (const auto* v = current.getPropertyPointer (ValueTreeIds::value()))
        if (! descriptor.fromVar (*v, value))
        {
            // The inner value of a projection starts at zero; the projection
            // puts back what its model holds before this is reported.
            if (readingInner)
                refusedInner = &descriptor;
            else
                reportUnreadable (descriptor, value);
        }
}

void ValueTreeDecoder::reportUnreadable (const PrimitiveTypeDescriptor& descriptor, const void* value)
{
    // The bool type is recognised by the address of its single descriptor, which is what makes the
    // cast valid.
    const auto kept = &descriptor == &ConcretePrimitiveTypeDescriptor<bool>::getInstance()
                          ? juce::String (*static_cast<const bool*> (value) ? "true" : "false")
                          : descriptor.toString (value);
    addMessage ("Value" + (pendingName.isEmpty() ? juce::String() : " of " + pendingName) + " cannot be read as "
                + descriptor.getName() + "; kept " + kept);
}

ValueVisitor* ValueTreeDecoder::enterComplex (const ComplexTypeDescriptor& descriptor, void*)
{
    if (! checkType (descriptor))
        return nullptr;

    // Only a completely bare node stops here. A member's node was found by its "id", so it has at
    // least that property and goes on to report its missing fields.
    if (current.getNumProperties() == 0 && current.getNumChildren() == 0)
        return nullptr;

    return createChild();
}

void ValueTreeDecoder::leaveComplex (const ComplexTypeDescriptor& descriptor, void* value, ValueVisitor* child)
{
    descriptor.decodeFinished (value);
    deleteChild (child);
}

void ValueTreeDecoder::visitMemberValue (const VariableDescriptor& member, void* memberValue)
{
    // Looked up by "id", so the order of the children does not matter, the first of two equal ids
    // wins, and children no member asks for are ignored.
    current = container.getChildWithProperty (ValueTreeIds::id(), member.getName());

    if (! current.isValid())
    {
        const auto* owner = member.getOwner();
        addMessage ((owner != nullptr ? owner->getName() : juce::String()) + " expects field " + member.getName());
        return;
    }

    // Set before the visit, because messages and createChild both read it.
    pendingName = path.isEmpty() ? member.getName() : path + "." + member.getName();
    member.getType().visit (*this, memberValue);
}

void ValueTreeDecoder::refuseMember (const VariableDescriptor& member, const juce::String& reason)
{
    // Built from the member itself, so the message does not depend on what pendingName was last
    // set to.
    const auto name = path.isEmpty() ? member.getName() : path + "." + member.getName();
    addMessage ("Value of " + name + " was refused (" + reason.trimCharactersAtEnd (".") + "); kept the previous value");
}

ValueVisitor* ValueTreeDecoder::enterEnumeration (const EnumerationTypeDescriptor& descriptor, void*, int& count)
{
    if (! checkType (descriptor))
    {
        // No elements are to be visited, since the children belong to some other type.
        count = 0;
        return nullptr;
    }

    // The tree decides the number of elements, not the value's present size.
    count = current.getNumChildren();
    return createChild();
}

void ValueTreeDecoder::visitElement (int index, const TypeDescriptor& elementType, void* element)
{
    current = container.getChild (index);
    // Under an empty path, as for an enumeration at the root, element 3 is simply "[3]".
    pendingName = path + "[" + juce::String (index) + "]";
    elementType.visit (*this, element);
}

void ValueTreeDecoder::leaveEnumeration (const EnumerationTypeDescriptor& descriptor, void* value, ValueVisitor* child)
{
    descriptor.decodeFinished (value);
    deleteChild (child);
}

// Chooses the subtype by the node's type name, the default first. Unlike a plain value, a pointer
// is not kept on bad input: a missing node, an unknown name or an "empty" mark sets it to null.
ValueVisitor* ValueTreeDecoder::enterPointer (const PointerTypeDescriptor& descriptor, void* slot)
{
    const auto& subtypes = descriptor.getSubtypes();

    if (! current.isValid())
    {
        addMessage ("Missing element: " + subtypes.getDefault().getType().getName());
        descriptor.setPointee (slot, nullptr);
        return nullptr;
    }

    const auto found = current.getType().toString();
    const SubtypeDescriptor* chosen = nullptr;

    if (subtypes.getDefault().getType().getName() == found)
        chosen = &subtypes.getDefault();
    else
        for (auto& further : subtypes.getFurther())
            if (further->getType().getName() == found)
            {
                chosen = further.get();
                break;
            }

    if (chosen == nullptr)
    {
        addMessage ("Found unexpected element: " + found);
        descriptor.setPointee (slot, nullptr);
        return nullptr;
    }

    // An "empty" that is not a bool reads as absent, as JUCE read it.
    const auto empty = LoadedVar::toBool (current.getProperty (ValueTreeIds::empty(), false)).value_or (false);

    if (! checkType (chosen->getType()) || empty)
    {
        descriptor.setPointee (slot, nullptr);
        return nullptr;
    }

    // Only a null slot gets a new instance. It goes through toBase, because the slot holds the
    // base type and not the chosen subtype.
    if (descriptor.getPointee (slot) == nullptr)
        if (auto* created = chosen->getType().createInstance())
            descriptor.setPointee (slot, chosen->toBase (created));

    // The pointee is described by this very node, so no child decoder is needed.
    return this;
}

ValueVisitor* ValueTreeDecoder::enterDiverse (const DiverseTypeDescriptor& descriptor, void* value)
{
    // Remembered for visitDiverse, which needs the model for its range check and the projection to
    // restore a refused value.
    leaf = descriptor.getLeafModel (value);
    diverse = &descriptor;
    diverseValue = value;
    return this;
}

void ValueTreeDecoder::visitDiverse (const TypeDescriptor& inner, void* innerValue)
{
    // The state is set aside so that nothing below the inner value takes this leaf for its own.
    // While readingInner is set, visitPrimitive only records a refusal instead of reporting it.
    auto* reading = leaf;
    const auto* readingType = diverse;
    auto* readingValue = diverseValue;
    const auto wasReadingInner = readingInner;
    leaf = nullptr;
    diverse = nullptr;
    diverseValue = nullptr;
    readingInner = true;
    refusedInner = nullptr;

    inner.visit (*this, innerValue);

    const auto* refused = refusedInner;
    leaf = reading;
    readingInner = wasReadingInner;
    refusedInner = nullptr;

    if (refused != nullptr)
    {
        // Restoring comes before reporting. For a model holding 7 and a text "abc", the inner
        // value goes from 0 back to 7, and the message then says that 7 was kept.
        if (readingType != nullptr)
            readingType->copyInnerValue (readingValue, innerValue);

        reportUnreadable (*refused, innerValue);
        // The value is the model's own again, so the range check is skipped.
        return;
    }

    keepValidLeafValue (inner, innerValue);
}

void ValueTreeDecoder::leaveDiverse (const DiverseTypeDescriptor&, void*, ValueVisitor*)
{
    leaf = nullptr;
    diverse = nullptr;
    diverseValue = nullptr;
}

// Replaces a value the leaf's adapter cannot hold with the one it holds now. A leaf that is null
// or no ValueAdapter is left unchecked, and so is an inner type other than int or float.
void ValueTreeDecoder::keepValidLeafValue (const TypeDescriptor& inner, void* innerValue)
{
    auto* adapter = dynamic_cast<ValueAdapter*> (leaf);

    if (adapter == nullptr)
        return;

    const auto& primitive = ConcretePrimitiveTypeDescriptor<int>::getInstance();

    if (&inner == &primitive && ! adapter->isContinuous())
    {
        auto& index = *static_cast<int*> (innerValue);

        // With 4 steps the indices 0 to 3 pass, and 4 is replaced by the adapter's index.
        if (index < 0 || index >= adapter->getNumSteps())
        {
            addMessage ("Value " + juce::String (index) + " of " + pendingName + " is out of range (0 to "
                        + juce::String (adapter->getNumSteps() - 1) + "); kept " + juce::String (adapter->getIndex()));
            index = adapter->getIndex();
        }
    }
    else if (&inner == &ConcretePrimitiveTypeDescriptor<float>::getInstance())
    {
        auto& number = *static_cast<float*> (innerValue);

        // Tested first, because a NaN is neither below 0 nor above 1 and would pass the range
        // check. This applies to stepped adapters too.
        if (! std::isfinite (number))
        {
            addMessage ("Value of " + pendingName + " is not a finite number; kept "
                        + NumberText::general ((double) adapter->getNormalised()));
            number = adapter->getNormalised();
        }
        else if (adapter->isContinuous() && (number < 0.0f || number > 1.0f))
        {
            // A continuous adapter's value is normalised; outside 0 to 1 a
            // converter or the audio code would turn it into extreme levels.
            addMessage ("Value " + NumberText::general ((double) number) + " of " + pendingName
                        + " is out of range (0 to 1); kept " + NumberText::general ((double) adapter->getNormalised()));
            number = adapter->getNormalised();
        }
    }
}

void ValueTreeDecoder::setTrees (juce::ValueTree tree)
{
    // The root node has no container of its own, so it serves as both.
    container = tree;
    current = tree;
}

void ValueTreeDecoder::resetTrees()
{
    // Lets go of the handles, so the decoder does not keep the tree alive after the call.
    container = {};
    current = {};
}

// The edits go to the caller's tree, which is left upgraded and marked with its new version. A
// tree without a version counts as the oldest.
void ValueTreeDecoder::decodeVersioned (juce::ValueTree tree, void* value, const VersionedTypeDescriptor& descriptor)
{
    ValueTreeAccessor accessor (tree, settings);
    const auto version = accessor.getVersion (descriptor.getOldestVersion());
    const auto* entry = descriptor.findVersion (version);

    if (entry == nullptr)
    {
        // Reading a tree of an unknown version with the current schema
        // could misread it: the value stays as it is.
        addMessage ((version.isEmpty() ? juce::String ("Unreadable version") : "Unknown version " + version) + " of "
                    + descriptor.getCurrentDescriptor().getName());
        return;
    }

    // Each step moves to a later version; the bound only guards a chain
    // that was built into a loop.
    for (int steps = descriptor.getVersions().size(); entry->getNextVersion() != nullptr && steps > 0; --steps)
    {
        // A translator belongs to the version it starts from. With versions 1, 2 and 3, a tree of
        // 1 runs the translator of 1, is marked 2, runs that of 2 and is marked 3, where no next
        // version ends the loop. A step without a translator only changes the mark.
        if (auto* translating = dynamic_cast<const VersionedTypeDescriptor::ValueTreeVersion*> (entry))
            if (translating->getTranslator())
                translating->getTranslator() (accessor, getServiceProvider());

        entry = entry->getNextVersion();
        accessor.setVersion (entry->getVersion());
    }

    // The accessor reads with its own decoder, so this one's container and current stay untouched.
    accessor.decode (descriptor.getCurrentDescriptor(), value);
}

void ValueTreeDecoder::decode (juce::ValueTree tree, void* value, const TypeDescriptor& descriptor)
{
    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (&descriptor))
    {
        decodeVersioned (tree, value, *versioned);
        return;
    }

    setTrees (tree);
    descriptor.visit (*this, value);
    resetTrees();
}
