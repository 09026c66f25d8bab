// Serializers of the statistics store: the totals and one group per language and grid size.
#pragma once

#include "persistence/types/STWTypeOf.h"
#include "persistence/types/SolveStatistics.h"

namespace Tamsel::Stowen {

// PuzzlesSolved, HintsUsed, Groups (list payload).
class STWUserType_SolveStatistics final : public STWTypeOf<SolveStatistics> {
 public:
  STWUserType_SolveStatistics() : STWTypeOf<SolveStatistics>("SolveStatistics") {}
  std::size_t MinPayloadSize() const override { return 12; }
  void Write(const SolveStatistics& data, STWWriter& writer) const override;
  SolveStatistics Read(STWReader& reader) const override;
  using STWTypeOf<SolveStatistics>::Read;
};

// Language, Width, Height, Solved, Times (list payload of floats).
class STWUserType_SolveStatistics_Group final : public STWTypeOf<SolveStatistics_Group> {
 public:
  STWUserType_SolveStatistics_Group() : STWTypeOf<SolveStatistics_Group>("SolveStatistics_Group") {}
  std::size_t MinPayloadSize() const override { return 17; }
  void Write(const SolveStatistics_Group& data, STWWriter& writer) const override;
  SolveStatistics_Group Read(STWReader& reader) const override;
  using STWTypeOf<SolveStatistics_Group>::Read;
};

}  // namespace Tamsel::Stowen
