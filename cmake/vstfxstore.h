// Program and bank records of the VST 2 FXP/FXB file formats, as JUCE's VST3
// wrapper reads them when a VST3 instance is handed a VST 2 state bank.
// Written from the public file layout; JUCE includes this inside namespace Vst2.
#pragma once

#include <stddef.h>
#include <stdint.h>

#define cMagic "CcnK"
#define fMagic "FxCk"
#define bankMagic "FxBk"
#define chunkPresetMagic "FPCh"
#define chunkBankMagic "FBCh"

struct fxProgram
{
    int32_t chunkMagic;
    int32_t byteSize;
    int32_t fxMagic;
    int32_t version;
    int32_t fxID;
    int32_t fxVersion;
    int32_t numParams;
    char prgName[28];

    union
    {
        float params[1];
        struct
        {
            int32_t size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    int32_t chunkMagic;
    int32_t byteSize;
    int32_t fxMagic;
    int32_t version;
    int32_t fxID;
    int32_t fxVersion;
    int32_t numPrograms;
    int32_t currentProgram;
    char future[124];

    union
    {
        fxProgram programs[1];
        struct
        {
            int32_t size;
            char chunk[1];
        } data;
    } content;
};

// JUCE copies the first 160 bytes of a bank and reads the chunk right after them.
static_assert (offsetof (fxBank, content) == 156, "bank header must be 156 bytes");
static_assert (offsetof (fxBank, content.data.chunk) == 160, "chunk data must start at byte 160");
static_assert (sizeof (fxBank) >= 160, "JUCE copies 160 bytes of the record");
