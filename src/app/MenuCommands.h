#pragma once
// The main window's menu, tool bar and quick panel as data. The window builds
// its QMenuBar, tool bar and panel from these tables, and the access rights
// are counted over the same table, so a command added here gets its rights
// position, its status text and its rights-editor row in one place.

#include <QString>

#include <vector>

namespace app {

// One entry of the main menu. An entry with a non-empty hint (and not a
// separator) is a counted entry: it holds the next rights position.
struct MenuEntry {
    QString id;          // the command it names; unique; empty for separators and the reserved slot
    QString caption;     // QAction text with its "&" accelerator; "-" is a separator
    QString hint;        // status tip, and the rights editor's description
    int tag = 0;         // ties the entry's right to a tool button (0: none)
    QString shortcut;    // QKeySequence text ("F3"); empty for none
    QString iconName;    // QIcon::fromTheme name; empty for none
    bool visible = true;
    // The slot that only keeps a rights position (no command, never shown,
    // never offered in the rights editor).
    bool reserved = false;
    std::vector<MenuEntry> children;

    bool isSeparator() const { return caption == QLatin1String("-"); }
    bool isCounted() const { return !isSeparator() && !hint.isEmpty(); }
    bool isSubmenu() const { return !children.empty(); }
};

// The top-level menus, in menu-bar order.
const std::vector<MenuEntry> &mainMenu();

// The entry with this id anywhere in the menu, or nullptr.
const MenuEntry *findMenuEntry(const QString &id, const std::vector<MenuEntry> &menu = mainMenu());

// A counted entry together with its rights position (1-based).
struct RightsPosition {
    int position = 0;
    const MenuEntry *entry = nullptr;
};

// The counted entries depth-first in menu order: an entry, then its
// sub-entries, then the next entry.
std::vector<RightsPosition> rightsPositions(const std::vector<MenuEntry> &menu = mainMenu());

// An entry of the tool bar's "Contas" drop-down; caption "-" is a separator.
struct DropDownEntry {
    QString name;
    QString caption;
    int tag = 0;
    QString command;     // id of the menu command it runs
};

// One tool bar button, left to right; name "-" is a separator.
struct ToolButton {
    QString name;        // object name (tlbttnCliente ...)
    QString caption;     // text shown under the picture
    QString hint;
    int tag = 0;         // 0: not tied to a right
    QString command;     // id of the command it runs (a menu command or one of kCmd*)
    QString iconName;
    std::vector<DropDownEntry> dropDown;

    bool isSeparator() const { return name == QLatin1String("-"); }
};

const std::vector<ToolButton> &toolBar();

// An entry of the quick panel "Consulta rapida".
struct QuickPanelEntry {
    QString caption;
    QString command;
};

inline constexpr char kQuickPanelCaption[] = "Consulta rapida";
const std::vector<QuickPanelEntry> &quickPanel();

// Commands run by the tool bar and the main window that are not menu entries.
inline constexpr char kCmdNovaOrdemServico[] = "ferramentas.novaOrdemServico";
inline constexpr char kCmdRelatorioEstoqueMinimo[] = "ferramentas.relatorioEstoqueMinimo";
inline constexpr char kCmdCalculadora[] = "ferramentas.calculadora";

// Menu commands the main window refers to by name.
inline constexpr char kCmdSair[] = "cadastro.sair";
inline constexpr char kCmdVenda[] = "movimento.venda";
inline constexpr char kCmdContasReceber[] = "financeiro.contas.contasReceber";
inline constexpr char kCmdContasPagar[] = "financeiro.contas.contasPagar";
inline constexpr char kCmdMudarUsuario[] = "utilitarios.usuarios.mudarUsuario";
inline constexpr char kCmdParametrosSistema[] = "utilitarios.parametrosSistema";

} // namespace app
