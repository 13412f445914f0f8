#include "app/ui/MixedText.h"

#include <usp10.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tivolen::ui {
namespace {

bool IsSinhalaUnit(wchar_t c) {
  // ZWJ and ZWNJ join Sinhala letters into conjuncts; they travel with them.
  return (c >= 0x0D80 && c <= 0x0DFF) || c == 0x200C || c == 0x200D;
}

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FaceInstalled(const wchar_t* face) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &lf, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// The first installed font that has Sinhala letters: Windows ships Nirmala
// UI (8.1 and later) and Iskoola Pota; Linux desktops running the program
// under Wine have Noto or LKLUG.
const std::wstring& SinhalaFace() {
  static const std::wstring face = [] {
    for (const wchar_t* candidate :
         {L"Nirmala UI", L"Noto Sans Sinhala", L"Noto Sans Sinhala Medium", L"Iskoola Pota",
          L"LKLUG", L"Noto Serif Sinhala"}) {
      if (FaceInstalled(candidate)) return std::wstring(candidate);
    }
    return std::wstring(L"Iskoola Pota");
  }();
  return face;
}

// Splits text into runs of Sinhala and of everything else.
template <typename F>
void ForEachRun(std::wstring_view text, F&& run) {
  size_t start = 0;
  while (start < text.size()) {
    const bool sinhala = IsSinhalaUnit(text[start]);
    size_t end = start + 1;
    while (end < text.size() && IsSinhalaUnit(text[end]) == sinhala) ++end;
    run(text.substr(start, end - start), sinhala);
    start = end;
  }
}

// One run shaped by Uniscribe, so that its width is the width it is drawn
// with (split vowel signs and conjuncts change it; GetTextExtentPoint32 does
// not shape everywhere).
class ShapedRun {
 public:
  ShapedRun(HDC dc, std::wstring_view text) {
    if (text.empty()) return;
    const int length = static_cast<int>(text.size());
    if (FAILED(ScriptStringAnalyse(dc, text.data(), length, length * 3 / 2 + 16, -1, SSA_GLYPHS, 0,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, &analysis_))) {
      analysis_ = nullptr;
    }
  }
  ShapedRun(const ShapedRun&) = delete;
  ShapedRun& operator=(const ShapedRun&) = delete;
  ~ShapedRun() {
    if (analysis_) ScriptStringFree(&analysis_);
  }
  int Width() const {
    const SIZE* size = analysis_ ? ScriptString_pSize(analysis_) : nullptr;
    return size ? size->cx : 0;
  }
  void Draw(int x, int y) const {
    if (analysis_) ScriptStringOut(analysis_, x, y, 0, nullptr, 0, 0, FALSE);
  }

 private:
  SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

// Runs without Sinhala letters need no shaping.
int PlainWidth(HDC dc, std::wstring_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The height of a letter's ink in a font (0 when the font has no outline
// for it).
int InkHeight(HDC dc, HFONT font, wchar_t letter) {
  HGDIOBJ old = SelectObject(dc, font);
  GLYPHMETRICS metrics{};
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  const DWORD result = GetGlyphOutlineW(dc, letter, GGO_METRICS, &metrics, 0, nullptr, &identity);
  SelectObject(dc, old);
  return result == GDI_ERROR ? 0 : static_cast<int>(metrics.gmBlackBoxY);
}

// Scales widths so that they add up to total, keeping their proportions.
void SpreadTo(std::vector<int>& widths, long long total) {
  long long sum = 0;
  for (int w : widths) sum += w;
  if (sum <= 0 || sum == total) return;
  long long upTo = 0;
  int before = 0;
  for (int& w : widths) {
    upTo += w;
    const int after = static_cast<int>(upTo * total / sum);
    w = after - before;
    before = after;
  }
}

int Ascent(HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  return tm.tmAscent;
}

}  // namespace

bool HasSinhala(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), IsSinhalaUnit);
}

bool SystemShowsSinhalaInAnyFont() {
  static const bool shows = FaceInstalled(L"Nirmala UI") || FaceInstalled(L"Iskoola Pota");
  return shows;
}

MixedFont::MixedFont(const FontStyle& style, UINT dpi, bool legibleSinhala)
    : latin_(style, dpi),
      sinhala_(FontStyle{SinhalaFace(), style.height, style.bold || legibleSinhala}, dpi) {
  if (!legibleSinhala) return;
  HDC screen = GetDC(nullptr);
  const int digit = InkHeight(screen, Latin(), L'1');
  const int letter = InkHeight(screen, Sinhala(), L'\u0DB8');  // ම, a letter without strokes above
  ReleaseDC(nullptr, screen);
  if (letter <= 0 || digit <= letter) return;
  const double factor = std::min(2.0, static_cast<double>(digit) / letter);
  const int height = static_cast<int>(std::ceil(std::abs(style.height) * factor));
  sinhala_ = Font(FontStyle{SinhalaFace(), style.height < 0 ? -height : height, true}, dpi);
}

MixedFont::Metrics MixedFont::LineMetrics(HDC dc, bool withSinhala) const {
  Metrics m;
  for (HFONT font : {Latin(), withSinhala ? Sinhala() : Latin()}) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    m.ascent = std::max(m.ascent, static_cast<int>(tm.tmAscent));
    m.descent = std::max(m.descent, static_cast<int>(tm.tmDescent));
  }
  return m;
}

int MixedFont::LineHeight(HDC dc, std::wstring_view text) const {
  const Metrics m = LineMetrics(dc, HasSinhala(text));
  return m.ascent + m.descent;
}

SIZE MixedFont::Measure(HDC dc, std::wstring_view text) const {
  SIZE total{0, LineHeight(dc, text)};
  ForEachRun(text, [&](std::wstring_view run, bool sinhala) {
    HGDIOBJ old = SelectObject(dc, sinhala ? Sinhala() : Latin());
    total.cx += sinhala ? ShapedRun(dc, run).Width() : PlainWidth(dc, run);
    SelectObject(dc, old);
  });
  return total;
}

void MixedFont::Draw(HDC dc, std::wstring_view text, int x, int y, bool tallLine) const {
  const Metrics m = LineMetrics(dc, tallLine);
  const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  ForEachRun(text, [&](std::wstring_view run, bool sinhala) {
    HGDIOBJ old = SelectObject(dc, sinhala ? Sinhala() : Latin());
    // Runs of both fonts stand on one baseline.
    const int top = y + m.ascent - Ascent(dc);
    if (sinhala) {
      const ShapedRun shaped(dc, run);
      shaped.Draw(x, top);
      x += shaped.Width();
    } else {
      ExtTextOutW(dc, x, top, 0, nullptr, run.data(), static_cast<UINT>(run.size()), nullptr);
      x += PlainWidth(dc, run);
    }
    SelectObject(dc, old);
  });
  SetBkMode(dc, oldMode);
  SetTextAlign(dc, oldAlign);
}

MixedFont::Advances MixedFont::MeasureUnits(HDC dc, std::wstring_view text) const {
  Advances out;
  out.width.reserve(text.size());
  out.cutBefore.reserve(text.size());
  ForEachRun(text, [&](std::wstring_view run, bool sinhala) {
    HGDIOBJ old = SelectObject(dc, sinhala ? Sinhala() : Latin());
    const int length = static_cast<int>(run.size());
    std::vector<int> widths(run.size(), 0);
    const SCRIPT_LOGATTR* attributes = nullptr;
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    if (sinhala && SUCCEEDED(ScriptStringAnalyse(dc, run.data(), length, length * 3 / 2 + 16, -1,
                                                 SSA_GLYPHS | SSA_BREAK, 0, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, &analysis))) {
      ScriptStringGetLogicalWidths(analysis, widths.data());
      attributes = ScriptString_pLogAttr(analysis);
      // The logical widths may add up to less than the run is drawn (Wine:
      // about 15 % less for Sinhala words), and lines wrapped by them come
      // out wider than the label. Spread the drawn width over the units.
      if (const SIZE* drawn = ScriptString_pSize(analysis)) SpreadTo(widths, drawn->cx);
    } else {
      // The extent of every prefix in one call.
      std::vector<int> extents(run.size(), 0);
      SIZE size{};
      GetTextExtentExPointW(dc, run.data(), length, 0, nullptr, extents.data(), &size);
      for (size_t i = 0; i < run.size(); ++i) widths[i] = extents[i] - (i ? extents[i - 1] : 0);
    }
    for (size_t i = 0; i < run.size(); ++i) {
      out.width.push_back(widths[i]);
      // A line may end before a unit that starts a letter, never inside one.
      const bool lowSurrogate = run[i] >= 0xDC00 && run[i] <= 0xDFFF;
      out.cutBefore.push_back(i == 0 ||
                              (attributes ? attributes[i].fCharStop != 0 : !lowSurrogate));
    }
    if (analysis) ScriptStringFree(&analysis);
    SelectObject(dc, old);
  });
  return out;
}

std::vector<std::wstring> MixedFont::Wrap(HDC dc, std::wstring_view text, int width) const {
  // Every unit is measured once, in one pass per run; the lines are then
  // found by adding widths. The hook sets a new text after every letter, so
  // this has to stay linear in the text, however long the completions get.
  std::vector<std::wstring> lines;
  size_t paragraphStart = 0;
  while (true) {
    size_t paragraphEnd = text.find(L'\n', paragraphStart);
    if (paragraphEnd == std::wstring_view::npos) paragraphEnd = text.size();
    std::wstring_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
    if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.remove_suffix(1);

    const Advances advances = MeasureUnits(dc, paragraph);
    const auto sum = [&](size_t from, size_t to) {
      long long total = 0;
      for (size_t i = from; i < to; ++i) total += advances.width[i];
      return total;
    };
    // The line is paragraph[lineStart, lineEnd).
    size_t lineStart = 0;
    size_t lineEnd = 0;
    long long lineWidth = 0;
    size_t i = 0;
    do {
      size_t wordStart = i;
      while (wordStart < paragraph.size() && paragraph[wordStart] == L' ') ++wordStart;
      size_t wordEnd = wordStart;
      while (wordEnd < paragraph.size() && paragraph[wordEnd] != L' ') ++wordEnd;
      const long long extra = sum(i, wordEnd);
      if (lineEnd == lineStart || lineWidth + extra <= width) {
        lineEnd = wordEnd;
        lineWidth += extra;
      } else {
        lines.emplace_back(paragraph.substr(lineStart, lineEnd - lineStart));
        lineStart = wordStart;
        lineEnd = wordEnd;
        lineWidth = sum(wordStart, wordEnd);
      }
      // A word wider than a whole line is cut where it no longer fits, at
      // the last letter boundary before that point when there is one.
      while (lineEnd - lineStart > 1 && lineWidth > width) {
        size_t fit = lineStart + 1;
        long long fitWidth = advances.width[lineStart];
        size_t cut = 0;
        while (fit < lineEnd && fitWidth + advances.width[fit] <= width) {
          fitWidth += advances.width[fit];
          ++fit;
          if (advances.cutBefore[fit - 1]) cut = fit - 1;
        }
        if (fit < lineEnd && advances.cutBefore[fit]) cut = fit;
        if (cut <= lineStart) cut = fit;
        lines.emplace_back(paragraph.substr(lineStart, cut - lineStart));
        lineWidth -= sum(lineStart, cut);
        lineStart = cut;
      }
      i = wordEnd;
    } while (i < paragraph.size());
    lines.emplace_back(paragraph.substr(lineStart, lineEnd - lineStart));
    if (paragraphEnd == text.size()) break;
    paragraphStart = paragraphEnd + 1;
  }
  return lines;
}

}  // namespace tivolen::ui
