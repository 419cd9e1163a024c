// The .gpl reader's parse of a text in memory, a batch of lines at a time, so that a caller
// on an event loop can read a long palette between events. LoadFromText runs it whole.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "color/GIMPPaletteLines.h"

namespace hueglass {

class TGIMPPalette;
class TPaletteAppender;

class TPaletteTextParse {
 public:
  // Adds to `palette` what `text` (which must outlive the parse) holds; `path` names the
  // file in an error. Modified ends false when the parse ends, also by an error.
  TPaletteTextParse(TGIMPPalette& palette, std::string_view text, std::string path = {});
  // For a read in steps, where no step may touch the whole text or every entry at once:
  // `lineBound` is how many lines the text has at most, counted as it was read, and room
  // made for entries that stays unused is kept rather than given back by a copy.
  struct TStepwise {
    std::size_t LineBound = 0;
  };
  TPaletteTextParse(TGIMPPalette& palette, std::string_view text, std::string path,
                    TStepwise stepwise);
  ~TPaletteTextParse();
  TPaletteTextParse(const TPaletteTextParse&) = delete;
  TPaletteTextParse& operator=(const TPaletteTextParse&) = delete;

  // Parses about `lines` more lines; true once the text is read. Throws TPaletteFileError
  // (peTooManyColors) past MaxPaletteColors entries.
  bool Step(std::size_t lines);

 private:
  enum class TPhase { ppName, ppColumns, ppColors, ppDone };
  TGIMPPalette& FPalette;
  std::string_view FText;
  std::string FPath;
  TPhase FPhase = TPhase::ppName;
  gpl::TLineCursor FLines;
  std::size_t FLineBound = 0;  // 0: count the lines when room is made for the entries
  bool FStepwise = false;
  std::unique_ptr<TPaletteAppender> FAppender;

  void Begin(TPhase phase);
  void End();
};

}  // namespace hueglass
