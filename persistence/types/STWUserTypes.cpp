// The game's serializers and their registration.
#include "persistence/types/STWUserTypes.h"

#include <memory>

#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"
#include "persistence/types/STWStatisticsTypes.h"
#include "persistence/types/STWTypes_Builtin.h"

namespace Tamsel::Stowen {

// Stores a saved game as a bare sequence of fields: the game writes its words as a list, each word
// writes its cells as a list, and a cell is two integers. No field names are passed to the writer
// here, so each Read must take the fields in the order and types of its Write; a swap on one side
// shifts what follows. RegisterTypes hands these serializers and the built-in ones to
// STWTypeManager, and the loader's LoadUserTypes leads to it.
void STWUserType_SavedGame::Write(const SavedGame& data, STWWriter& writer) const {
  writer.Write(data.Width);
  writer.Write(data.Height);
  writer.Write(data.Language);
  writer.Write<std::vector<SavedGame_WordData>>(data.Words, false);
  writer.Write(data.Letters);
  writer.Write(data.TimeElapsed);
}

// The reads mirror the writes one for one. The smallest payload is 4 + 4 + 1 + 4 + 1 + 4 = 18
// bytes, the value MinPayloadSize returns, so a change of fields changes that sum too.
SavedGame STWUserType_SavedGame::Read(STWReader& reader) const {
  SavedGame game;
  game.Width = reader.ReadInt32();
  game.Height = reader.ReadInt32();
  game.Language = reader.ReadString();
  game.Words = reader.Read<std::vector<SavedGame_WordData>>();
  game.Letters = reader.ReadString();
  game.TimeElapsed = reader.ReadSingle();
  return game;
}

void STWUserType_SavedGame_WordData::Write(const SavedGame_WordData& data,
                                           STWWriter& writer) const {
  writer.Write(data.Color);
  writer.Write(data.Found);
  writer.Write<std::vector<Vector2Int>>(data.Cells, false);
}

SavedGame_WordData STWUserType_SavedGame_WordData::Read(STWReader& reader) const {
  SavedGame_WordData word;
  Read(reader, word);
  return word;
}

// Replaces all three fields, so none of the target's old cells remain. If a read throws part way,
// the fields already set keep their new values.
void STWUserType_SavedGame_WordData::Read(STWReader& reader, SavedGame_WordData& target) const {
  target.Color = reader.ReadColor();
  target.Found = reader.ReadBoolean();
  target.Cells = reader.Read<std::vector<Vector2Int>>();
}

void STWUserType_Vector2Int::Write(const Vector2Int& data, STWWriter& writer) const {
  writer.Write(data.x);
  writer.Write(data.y);
}

Vector2Int STWUserType_Vector2Int::Read(STWReader& reader) const {
  Vector2Int v;
  v.x = reader.ReadInt32();
  v.y = reader.ReadInt32();
  return v;
}

void STWUserTypes::RegisterTypes() {
  STWTypeManager::AddType(std::make_unique<STWType_Bounds>());
  STWTypeManager::AddType(std::make_unique<STWType_Color>());
  STWTypeManager::AddType(std::make_unique<STWType_Color32>());
  STWTypeManager::AddType(std::make_unique<STWType_DateTime>());
  STWTypeManager::AddType(std::make_unique<STWType_Gradient>());
  STWTypeManager::AddType(std::make_unique<STWType_GradientAlphaKey>());
  STWTypeManager::AddType(std::make_unique<STWType_GradientColorKey>());
  STWTypeManager::AddType(std::make_unique<STWType_Matrix4X4>());
  STWTypeManager::AddType(std::make_unique<STWType_Byte>());
  STWTypeManager::AddType(std::make_unique<STWType_String>());
  STWTypeManager::AddType(std::make_unique<STWType_Int>());
  STWTypeManager::AddType(std::make_unique<STWType_Uint>());
  STWTypeManager::AddType(std::make_unique<STWType_Short>());
  STWTypeManager::AddType(std::make_unique<STWType_Ushort>());
  STWTypeManager::AddType(std::make_unique<STWType_Float>());
  STWTypeManager::AddType(std::make_unique<STWType_Long>());
  STWTypeManager::AddType(std::make_unique<STWType_Double>());
  STWTypeManager::AddType(std::make_unique<STWType_Bool>());
  STWTypeManager::AddType(std::make_unique<STWType_Char>());
  STWTypeManager::AddType(std::make_unique<STWType_Ulong>());
  STWTypeManager::AddType(std::make_unique<STWType_Enum>());
  STWTypeManager::AddType(std::make_unique<STWType_Sbyte>());
  STWTypeManager::AddType(std::make_unique<STWType_Decimal>());
  STWTypeManager::AddType(std::make_unique<STWType_Quaternion>());
  STWTypeManager::AddType(std::make_unique<STWType_Rect>());
  STWTypeManager::AddType(std::make_unique<STWType_Vector2>());
  STWTypeManager::AddType(std::make_unique<STWType_Vector3>());
  STWTypeManager::AddType(std::make_unique<STWType_Vector4>());
  STWTypeManager::AddType(std::make_unique<STWUserType_SavedGame>());
  STWTypeManager::AddType(std::make_unique<STWUserType_SavedGame_WordData>());
  STWTypeManager::AddType(std::make_unique<STWUserType_Vector2Int>());
  STWTypeManager::AddType(std::make_unique<STWUserType_SolveStatistics>());
  STWTypeManager::AddType(std::make_unique<STWUserType_SolveStatistics_Group>());
}

// The loader is built on the first call, and later calls return the same object. Getting it does
// not run RegisterTypes; LoadUserTypes does.
STWUserTypesLoader& STWUserTypesLoader::Instance() {
  static STWUserTypesLoader loader;
  return loader;
}

}  // namespace Tamsel::Stowen
