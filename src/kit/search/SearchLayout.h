#pragma once
// Column widths, search column and search mode of the search windows, kept per
// table in "GridPesquisaRapida.ini" (quick search) and "GridPesquisa.ini"
// (browser and the advanced searches) in the program's folder:
//   [CONFIGURACAO] <mode key>=S|N        one setting for every table
//   [<table>] coluna1..coluna8=<pixels>, ordem=<index in the order combo>

#include <QString>

#include <array>
#include <optional>

namespace search {

inline constexpr int kGridColumns = 8;
using ColumnWidths = std::array<int, kGridColumns>;

inline constexpr char kQuickLayoutFile[] = "GridPesquisaRapida.ini";
inline constexpr char kQuickModeKey[] = "pesquisa_parte";
inline constexpr char kBrowserLayoutFile[] = "GridPesquisa.ini";
inline constexpr char kBrowserModeKey[] = "pesquisapadrao_parte";
inline constexpr char kLayoutModeSection[] = "CONFIGURACAO";

struct SearchLayout {
    std::optional<int> ordem; // missing or not a number: none
    bool anywhere = false;     // "S": match the text anywhere
};

// Reads the layout of `table`; the saved widths replace those in `widths`
// in column order up to the first missing or non-numeric one, which ends the
// reading silently (that column and the later ones keep the caller's).
SearchLayout readSearchLayout(const QString &path, const QString &modeKey, const QString &table,
                              ColumnWidths &widths);

// Writes every key in one go; false, with the reason, when the file could not
// be written (it then stays as it was).
bool writeSearchLayout(const QString &path, const QString &modeKey, const QString &table,
                       const ColumnWidths &widths, int ordem, bool anywhere, QString *error = nullptr);

} // namespace search
