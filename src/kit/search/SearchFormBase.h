#pragma once
// What the quick search and the master-data browser share: the search group
// ("&Pesquisar por", the search edit, the order combo, "&Pesquisar qualquer
// parte?"), the eight-column grid over the rows loaded once, searching as the
// user types, sorting by a title click, and the layout kept per table in the
// window's ini file. Each window adds its buttons and its own rules.

#include "kit/search/SearchGrid.h"
#include "kit/search/SearchLayout.h"
#include "platform/widgets/QelForm.h"

#include <QString>
#include <QVariantHash>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace qel {
class DataGrid;
class MaskEdit;
struct RowStyle;
} // namespace qel

namespace search {

class SearchGridModel;

// The caller's description of a search.
struct SearchArguments {
    QString Titulo;
    QString Tabela;
    QString OrderBy;
    QString Where;
    QString CamposSelect;
    QString CamposGrade;
    QString Titulos;
    int NumColunas = 0;
    ColumnWidths larguras{};
    QVariantHash parametros; // ":NAME" parameters of Where, bound

    // The arguments of ConfigurarPesquisa, in their order.
    static SearchArguments de(const QString &Titulo, const QString &Tabela, const QString &OrderBy,
                              const QString &Where, const QString &CamposSelect, const QString &CamposGrade,
                              const QString &Titulos, int NumColunas, const ColumnWidths &larguras)
    {
        return {Titulo, Tabela, OrderBy, Where, CamposSelect, CamposGrade, Titulos, NumColunas, larguras, {}};
    }
};

class SearchFormBase : public qel::QelForm {
    Q_OBJECT
public:
    ~SearchFormBase() override;

    // Rows a contains search tests before the window goes back to the event
    // loop: a couple of milliseconds of work, so typing over a million rows
    // never holds the window for a frame, and few enough turns (each one
    // repaints the grid) that the result is complete soon after the key.
    // The keystroke itself tests an eighth of that, besides its own work.
    static constexpr int kRowsPerSlice = 200000;

    const SearchGrid &resultado() const { return m_grid; }
    QString tabela() const { return m_args.Tabela; }
    QString sql() const { return m_sql; }
    // Grid column (0-based) the typed text is searched in.
    int colunaPesquisa() const { return m_colunaPesquisa; }
    void definirColunaPesquisa(int coluna);
    // A field's display format instead of the general rule (amounts of a
    // caller whose money columns are not titled as prices).
    void definirFormato(const QString &campo, const QString &formato);
    // Current widths of the eight columns, hidden ones as configured.
    ColumnWidths larguras() const;
    int linhaAtual() const;
    // Puts text into the search edit, as if typed (the counter's F2 opens the
    // product search with what was typed in its product field).
    void definirTextoPesquisa(const QString &texto);
    // Text of the current row's value in a grid column (0-based); empty when
    // there is no row or the column shows nothing.
    QString textoColuna(int coluna) const;

protected:
    SearchFormBase(const QString &arquivoLayout, const QString &chaveModo, QWidget *parent);

    // Loads the rows and builds the grid: query, columns, order combo,
    // "ordem", display formats, widths, then the saved layout.
    void configurar(const SearchArguments &args);
    // Runs the same statement again; the order and the filter stay.
    void recarregar();
    void pesquisar();
    void definirLinhaAtual(int row);
    void salvarLayout();
    void alternarColunaEstoque();

    // Row colours: TIPO_CONTA "D" red, others blue; TIPO "N" red (when
    // m_corPorTipo); accounts without COD_CONTA_MASTER bold (when m_mestreNegrito).
    bool m_corPorTipo = false;
    bool m_mestreNegrito = false;

    virtual void linhaEscolhida() = 0; // Enter or double-click in the grid
    virtual void celulaClicada(int coluna) { Q_UNUSED(coluna); }

    bool canClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPushButton *novoBotao(const QString &nome, const QString &texto, const QString &icone = {});

    QGroupBox *grpbxPesquisa = nullptr;
    QLabel *lblPesquisa = nullptr;
    qel::MaskEdit *edtTextoPesquisa = nullptr;
    QComboBox *cmbbxOrdem = nullptr;
    QCheckBox *chckbxPesquisa = nullptr;
    qel::DataGrid *dbgrdDados = nullptr;
    QHBoxLayout *m_botoes = nullptr;

    SearchGrid m_grid;
    SearchGridModel *m_model = nullptr;
    SearchArguments m_args;

private:
    void tituloClicado(int coluna);
    void aplicarLarguras();
    void continuarFiltro(bool inicio);
    qel::RowStyle estiloLinha(int row) const;

    QString m_arquivoLayout;
    QString m_chaveModo;
    QString m_sql;
    ColumnWidths m_larguras{};
    int m_colunaPesquisa = 0;
    bool m_configurado = false;
    bool m_ajustandoLarguras = false;
    QTimer *m_fatia = nullptr; // the next slice of a contains search
    int m_campoTipoConta = -1;
    int m_campoTipo = -1;
    int m_campoContaMestre = -1;
};

} // namespace search
