// The game's serializers (saved game, its words, grid cells) and their registration.
#pragma once

#include "persistence/types/STWTypeManager.h"
#include "persistence/types/STWTypeOf.h"
#include "persistence/types/STWValueTypes.h"
#include "persistence/types/SavedGame.h"

namespace Tamsel::Stowen {

// Width, Height, Language, Words (list payload), Letters, TimeElapsed.
class STWUserType_SavedGame final : public STWTypeOf<SavedGame> {
 public:
  STWUserType_SavedGame() : STWTypeOf<SavedGame>("SavedGame") {}
  std::size_t MinPayloadSize() const override { return 18; }
  void Write(const SavedGame& data, STWWriter& writer) const override;
  SavedGame Read(STWReader& reader) const override;
  using STWTypeOf<SavedGame>::Read;
};

// Color (4 floats), Found, Cells (list payload of cells).
class STWUserType_SavedGame_WordData final : public STWTypeOf<SavedGame_WordData> {
 public:
  STWUserType_SavedGame_WordData() : STWTypeOf<SavedGame_WordData>("SavedGame_WordData") {}
  std::size_t MinPayloadSize() const override { return 21; }
  void Write(const SavedGame_WordData& data, STWWriter& writer) const override;
  // A new record filled through the filling Read.
  SavedGame_WordData Read(STWReader& reader) const override;
  void Read(STWReader& reader, SavedGame_WordData& target) const override;
};

// x, y as signed 32-bit integers.
class STWUserType_Vector2Int final : public STWTypeOf<Vector2Int> {
 public:
  static constexpr std::int32_t Identifier_ = 1516911972;
  STWUserType_Vector2Int() : STWTypeOf<Vector2Int>("Vector2Int", Identifier_) {}
  std::size_t MinPayloadSize() const override { return 8; }
  void Write(const Vector2Int& data, STWWriter& writer) const override;
  Vector2Int Read(STWReader& reader) const override;
  using STWTypeOf<Vector2Int>::Read;
};

class STWUserTypes {
 public:
  // Registers a new instance of each built-in serializer (Bounds, Color, ... Vector4), then the
  // game's own (saved game, its words, cells, the statistics and their groups).
  static void RegisterTypes();
};

// The game's loader: registers STWUserTypes.
class STWUserTypesLoader final : public STWTypeManager::ILoader {
 public:
  void LoadUserTypes() override { CallRegisterUserTypes(); }
  static void CallRegisterUserTypes() { STWUserTypes::RegisterTypes(); }
  static STWUserTypesLoader& Instance();
};

}  // namespace Tamsel::Stowen
