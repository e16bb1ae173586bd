/*
 * Reads a VST3 bundle's plug-in factory straight from its module. It finds the .so for this
 * machine, takes a dlopen handle only if that module is already loaded, calls its GetPluginFactory
 * entry, and copies the factory's details and each class's details into a Vst3FactoryInfo.
 * Version-2 class details are added when the factory also answers to IPluginFactory2. Any step
 * that finds nothing returns nullopt, and classes the factory will not describe are left out.
 */
#include "Vst3Factory.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <cstring>
#include <dlfcn.h>
#include <sys/utsname.h>

namespace
{
template <size_t size>
juce::String fixedText (const Steinberg::char8 (&text)[size])
{
    return juce::String::fromUTF8 (text, (int) strnlen (text, size));
}

juce::String hexOf (const Steinberg::TUID& id)
{
    // A 16-byte TUID becomes 32 hex digits with no separators, since the group size is 0.
    return juce::String::toHexString (id, (int) sizeof (Steinberg::TUID), 0).toUpperCase();
}

// The module for this machine inside the bundle, as VST3 hosts find it:
// Contents/<machine>-linux/<bundle name>.so.
juce::File moduleFile (const juce::File& bundle)
{
    utsname names {};
    if (uname (&names) == 0)
    {
        // With machine "x86_64" and bundle "Foo.vst3", this is
        // Foo.vst3/Contents/x86_64-linux/Foo.so.
        auto candidate = bundle.getChildFile ("Contents")
                             .getChildFile (juce::String (names.machine) + "-linux")
                             .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
        if (candidate.existsAsFile())
            return candidate;
    }
    return {};
}

// dlopen handle that is closed again on every path.
struct ModuleHandle
{
    explicit ModuleHandle (const juce::File& file)
        : handle (dlopen (file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {}
    ~ModuleHandle()
    {
        // The dlclose matches the reference a successful dlopen took, so the module stays as
        // loaded as it was before.
        if (handle != nullptr)
            dlclose (handle);
    }
    ModuleHandle (const ModuleHandle&) = delete;
    ModuleHandle& operator= (const ModuleHandle&) = delete;

    void* handle;
};
} // namespace

const Vst3FactoryInfo::ClassInfo* Vst3FactoryInfo::firstOfCategory (const juce::String& category) const
{
    for (const auto& info : classes)
        if (info.category == category)
            return &info;
    return nullptr;
}

std::optional<Vst3FactoryInfo> readVst3Factory (const juce::File& bundle)
{
    const auto file = moduleFile (bundle);
    if (file == juce::File())
        return std::nullopt;

    // RTLD_NOLOAD: only the module the host already loaded and entered.
    ModuleHandle module (file);
    if (module.handle == nullptr)
        return std::nullopt;

    using GetFactory = Steinberg::IPluginFactory* (PLUGIN_API*) ();
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (module.handle, "GetPluginFactory"));
    if (getFactory == nullptr)
        return std::nullopt;

    auto* factory = getFactory();
    if (factory == nullptr)
        return std::nullopt;

    Vst3FactoryInfo result;

    Steinberg::PFactoryInfo factoryInfo {};
    // If the factory will not describe itself, vendor, url and email stay empty and flags stays 0.
    if (factory->getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
    {
        result.vendor = fixedText (factoryInfo.vendor);
        result.url = fixedText (factoryInfo.url);
        result.email = fixedText (factoryInfo.email);
        result.flags = (int) factoryInfo.flags;
    }

    Steinberg::IPluginFactory2* factory2 = nullptr;
    // On failure the pointer is reset to nullptr, so version-2 details are skipped below and
    // nothing is released for it.
    if (factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2) != Steinberg::kResultOk)
        factory2 = nullptr;

    const auto count = factory->countClasses();
    for (Steinberg::int32 i = 0; i < count; ++i)
    {
        Steinberg::PClassInfo info {};
        // A skipped class leaves no gap, so positions in classes need not match the factory's
        // indexes.
        if (factory->getClassInfo (i, &info) != Steinberg::kResultOk)
            continue;

        Vst3FactoryInfo::ClassInfo entry;
        entry.classId = hexOf (info.cid);
        entry.category = fixedText (info.category);
        entry.name = fixedText (info.name);

        Steinberg::PClassInfo2 info2 {};
        // The version-2 details are asked for with the same index i as the basic ones, so both
        // describe the same class.
        if (factory2 != nullptr && factory2->getClassInfo2 (i, &info2) == Steinberg::kResultOk)
        {
            entry.subCategories = fixedText (info2.subCategories);
            entry.version = fixedText (info2.version);
            entry.sdkVersion = fixedText (info2.sdkVersion);
        }

        result.classes.push_back (entry);
    }

    if (factory2 != nullptr)
        factory2->release();
    factory->release();

    return result;
}
