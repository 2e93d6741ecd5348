#pragma once
// The grids of the advanced searches and the purchase history, on the
// search-grid engine: a query's rows read once into memory, shown in a fixed
// list of columns, sorted and searched there.
//
// GradePesquisa is the master grid: typing in the search text locates the
// first row whose value in the selected column (the column of the current
// cell) begins with it, ignoring case; a title click sorts by its column and
// selects it; a letter or sign typed in the grid locates the search text
// again (a digit does not).
//
// DetalhePorChave is the grid under it: the detail rows loaded once and
// indexed by the master's key, so following the master's cursor never queries.
//
//   search::GradePesquisa vendas(dbgrdDados, {{"ID_CONTROLE", "Nº Orç.", 60}, ...});
//   search::DetalhePorChave itens({"ID_CONTROLE"}, {{"ID_PRODUTO", "Cód. Prod.", 90}, ...});
//   dbgrdItens->setModel(&itens);
//   connect(&vendas, &search::GradePesquisa::linhaMudou, [&] { itens.mostrar({vendas.valor("ID_CONTROLE")}); });

#include "kit/search/SearchGrid.h"

#include <QAbstractTableModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

#include <vector>

class QLineEdit;

namespace fb {
class Connection;
}
namespace qel {
class DataGrid;
}

namespace search {

class SearchGridModel;

// A column: the result field it shows, its title, width and display format
// (qel::fmt::formatFloat patterns for numbers; empty: the plain value).
struct ColunaGrade {
    QString campo;
    QString titulo;
    int largura = 80;
    QString formato = {};
};

// The owner deletes it before its grid (the first thing in the form's
// destructor): the grid, being torn down, must not reach it.
class GradePesquisa : public QObject {
    Q_OBJECT
public:
    GradePesquisa(qel::DataGrid *grade, const QList<ColunaGrade> &colunas, QObject *parent = nullptr);
    ~GradePesquisa() override;

    const SearchGrid &linhas() const { return m_linhas; }
    // Runs the query (":NAME" parameters bound) and shows its rows, the first
    // one current; the sort chosen by a title click stays. Throws fb::Error.
    void carregar(fb::Connection &conexao, const QString &sql, const QVariantHash &parametros = {});
    void limpar();

    int quantidade() const { return m_linhas.rowCount(); }
    int linhaAtual() const; // -1 when none
    void definirLinhaAtual(int linha);
    // The field's value in the current row; invalid when there is none.
    QVariant valor(const QString &campo) const;

    int colunaSelecionada() const { return m_coluna; }
    void selecionarColuna(int coluna);
    // The first row whose value in the selected column begins with `texto`
    // (case ignored; numbers and dates: equal to it) becomes current; false
    // when none does or the text is empty, and the cursor stays.
    bool localizar(const QString &texto);
    // Every change of `texto` locates; a letter typed in the grid locates its text again.
    void ligarPesquisa(QLineEdit *texto);
    void ordenar(int coluna, bool descendente);

signals:
    void linhaMudou(int linha); // -1: no row

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<qel::DataGrid> m_grade; // a widget of the form, which may go first
    QList<ColunaGrade> m_colunas;
    SearchGrid m_linhas;
    SearchGridModel *m_modelo;
    QLineEdit *m_texto = nullptr;
    int m_coluna = 0;
};

class DetalhePorChave : public QAbstractTableModel {
    Q_OBJECT
public:
    DetalhePorChave(const QStringList &camposChave, const QList<ColunaGrade> &colunas, QObject *parent = nullptr);
    ~DetalhePorChave() override;

    const SearchGrid &linhas() const { return m_linhas; }
    // Reads every row and indexes it by the key fields; shows none until mostrar.
    void carregar(fb::Connection &conexao, const QString &sql, const QVariantHash &parametros = {});
    void limpar();
    // Shows the rows whose key fields hold these values (one per key field),
    // in the query's order.
    void mostrar(const QVariantList &chave);
    // Rows with that key.
    int quantidade(const QVariantList &chave) const;
    // The field's value in a shown row.
    QVariant valor(int linha, const QString &campo) const;
    // Column widths as configured, for the grid.
    void aplicarLarguras(qel::DataGrid *grade) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString chaveDe(const QVariantList &valores) const;
    QString chaveDoRegistro(int registro) const;

    QStringList m_camposChave;
    QList<ColunaGrade> m_colunas;
    SearchGrid m_linhas; // never sorted nor filtered: its rows are its records
    std::vector<int> m_camposLinha; // field of each column, -1 when absent
    std::vector<int> m_camposIndice;
    QHash<QString, int> m_grupos;   // key -> group
    std::vector<int> m_inicio;      // group -> first place in m_registros
    std::vector<int> m_registros;   // records grouped by key, query order within
    int m_grupo = -1;               // the group shown; -1: none
};

} // namespace search
