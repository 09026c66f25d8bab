// Serializers of the statistics store.
#include "persistence/types/STWStatisticsTypes.h"

#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"

namespace Tamsel::Stowen {

// Values are stored by position, so Read must take them back in exactly this order; a field added,
// dropped or moved here needs the same change there.
void STWUserType_SolveStatistics::Write(const SolveStatistics& data, STWWriter& writer) const {
  writer.Write(data.PuzzlesSolved);
  writer.Write(data.HintsUsed);
  // The false leaves out type information, which matches the plain Read of the same vector type.
  writer.Write<std::vector<SolveStatistics_Group>>(data.Groups, false);
}

SolveStatistics STWUserType_SolveStatistics::Read(STWReader& reader) const {
  SolveStatistics s;
  s.PuzzlesSolved = reader.ReadInt32();
  s.HintsUsed = reader.ReadInt32();
  s.Groups = reader.Read<std::vector<SolveStatistics_Group>>();
  return s;
}

// MinPayloadSize in the header (17) depends on these fields and bounds counts read from damaged
// data, so it must follow a change here.
void STWUserType_SolveStatistics_Group::Write(const SolveStatistics_Group& data,
                                              STWWriter& writer) const {
  writer.Write(data.Language);
  writer.Write(data.Width);
  writer.Write(data.Height);
  writer.Write(data.Solved);
  writer.Write<std::vector<float>>(data.Times, false);
}

SolveStatistics_Group STWUserType_SolveStatistics_Group::Read(STWReader& reader) const {
  SolveStatistics_Group g;
  // Each read advances the reader, so the order of these statements is the layout.
  g.Language = reader.ReadString();
  g.Width = reader.ReadInt32();
  g.Height = reader.ReadInt32();
  g.Solved = reader.ReadInt32();
  g.Times = reader.Read<std::vector<float>>();
  return g;
}

}  // namespace Tamsel::Stowen
