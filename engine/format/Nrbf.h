#pragma once
// The binary object-stream codec used by the save files: an object-graph model, a writer and a strict reader.
#include "engine/format/NrbfError.h"
#include "engine/format/NrbfGraph.h"
#include "engine/format/NrbfList.h"
#include "engine/format/NrbfObject.h"
#include "engine/format/NrbfReader.h"
#include "engine/format/NrbfTypes.h"
#include "engine/format/NrbfValue.h"
#include "engine/format/NrbfWriter.h"
