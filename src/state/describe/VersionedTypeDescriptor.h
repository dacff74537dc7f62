#pragma once

#include "state/describe/TypeDescriptor.h"

#include <functional>
#include <memory>
#include <unordered_map>

class ServiceProvider;
class ValueTreeAccessor;

// A type with a version list: the current descriptor (owned) and the versions
// of older documents, each with the translator that rewrites a tree of its
// version into the next version's form. The current version comes first, the
// oldest last. Walks forward to the current descriptor. Built once,
// immutable afterwards; any thread.
class VersionedTypeDescriptor : public TypeDescriptor
{
public:
    class AbstractTypeVersion
    {
    public:
        AbstractTypeVersion (VersionedTypeDescriptor& ownerToUse, const juce::String& versionText)
            : owner (ownerToUse), version (versionText)
        {
        }

        virtual ~AbstractTypeVersion() = default;

        const VersionedTypeDescriptor& getOwner() const { return owner; }
        const juce::String& getVersion() const { return version; }
        // Null for the current version, and for a version whose target was
        // unknown when it was added (it then behaves as current).
        const AbstractTypeVersion* getNextVersion() const { return next; }
        void setNextVersion (const AbstractTypeVersion* nextVersion) { next = nextVersion; }

    private:
        VersionedTypeDescriptor& owner;
        juce::String version;
        const AbstractTypeVersion* next = nullptr;
    };

    class ValueTreeVersion : public AbstractTypeVersion
    {
    public:
        using Translator = std::function<void (ValueTreeAccessor&, ServiceProvider*)>;

        ValueTreeVersion (VersionedTypeDescriptor& ownerToUse, const juce::String& versionText, Translator t)
            : AbstractTypeVersion (ownerToUse, versionText), translator (std::move (t))
        {
        }

        const Translator& getTranslator() const { return translator; }

    private:
        Translator translator;
    };

    explicit VersionedTypeDescriptor (std::unique_ptr<TypeDescriptor> currentDescriptor)
        : current (std::move (currentDescriptor))
    {
        byVersion.rehash (8);
        byVersion.max_load_factor (1.0f);
    }

    // Appends a version to the list and the map.
    AbstractTypeVersion& addVersion (std::unique_ptr<AbstractTypeVersion> version)
    {
        auto* added = versions.add (version.release());
        byVersion[added->getVersion()] = added;
        return *added;
    }

    const AbstractTypeVersion* findVersion (const juce::String& text) const
    {
        auto it = byVersion.find (text);
        return it != byVersion.end() ? it->second : nullptr;
    }

    const juce::OwnedArray<AbstractTypeVersion>& getVersions() const { return versions; }
    juce::String getCurrentVersion() const { return versions.isEmpty() ? juce::String() : versions.getFirst()->getVersion(); }
    juce::String getOldestVersion() const { return versions.isEmpty() ? juce::String() : versions.getLast()->getVersion(); }

    const TypeDescriptor& getCurrentDescriptor() const { return *current; }
    TypeDescriptor& getCurrentDescriptor() { return *current; }

    void* createInstance() const override { return current->createInstance(); }
    void visit (ValueVisitor& visitor, void* value) const override { current->visit (visitor, value); }
    void accept (TypeDescriptorVisitor& visitor) const override { current->accept (visitor); }

private:
    std::unique_ptr<TypeDescriptor> current;
    juce::OwnedArray<AbstractTypeVersion> versions;
    std::unordered_map<juce::String, AbstractTypeVersion*> byVersion;
};
