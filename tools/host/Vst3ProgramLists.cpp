/*
 * Asks the VST3 component behind a JUCE instance for its IUnitInfo and copies the name and program
 * count of each program list it describes, skipping lists it will not describe. A non-VST3
 * instance, or a component without IUnitInfo, gives an empty vector.
 */
#include "Vst3ProgramLists.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
struct Client : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
    Steinberg::Vst::IComponent* component = nullptr;
};
} // namespace

std::vector<Vst3ProgramList> readVst3ProgramLists (juce::AudioPluginInstance& instance)
{
    Client client;
    instance.getExtensions (client);
    if (client.component == nullptr)
        return {};

    Steinberg::Vst::IUnitInfo* units = nullptr;
    // The queried IUnitInfo holds a reference that is released once the lists are read.
    if (client.component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &units) != Steinberg::kResultOk
        || units == nullptr)
        return {};

    std::vector<Vst3ProgramList> lists;
    const auto count = units->getProgramListCount();
    for (Steinberg::int32 i = 0; i < count; ++i)
    {
        Steinberg::Vst::ProgramListInfo info {};
        if (units->getProgramListInfo (i, info) != Steinberg::kResultOk)
            continue;

        // String128 is UTF-16 and zero-terminated within its 128 units.
        info.name[127] = 0;
        lists.push_back ({ juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.name))),
                           (int) info.programCount });
    }

    units->release();
    return lists;
}
