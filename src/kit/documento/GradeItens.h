#pragma once
// The item grid of the stock document and the purchase order: a table over
// the form's own list of items (a plain class, not a dataset), some columns
// editable in place, Delete removing the current row, a signal when the
// focus leaves the grid so the form recomputes its totals, and columns that
// widen to show their figures whole.
//
//   auto *modelo = new documento::ModeloItens(this);
//   modelo->definirColunas({{"Quantidade", [&](int l) { return ...; }, [&](int l, const QString &t) { ... }}});
//   grade->setModel(modelo);
//   modelo->atualizar();              // after the list changed

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <functional>

namespace qel {
class FigureFitter;
}

namespace documento {

struct ColunaItem {
    QString titulo;
    std::function<QString(int linha)> texto;
    // Takes the text typed in the cell; false keeps the old value. Empty:
    // the column is read-only.
    std::function<bool(int linha, const QString &digitado)> gravar = {};
    int largura = 80;
    bool direita = false;
    int tamanhoMaximo = 0; // characters an edit may take (0: no limit)
    QColor fundoTitulo = {}; // the title's background (invalid: the style's)
    // A tick column: drawn as a check box, `marcar` flips it (texto may stay empty).
    std::function<bool(int linha)> marcado = {};
    std::function<void(int linha, bool marcar)> marcar = {};
};

// Role under which the model gives a column's tamanhoMaximo to its editor.
inline constexpr int kTamanhoMaximoRole = Qt::UserRole + 1;

class ModeloItens : public QAbstractTableModel {
    Q_OBJECT
public:
    using Linhas = std::function<int()>;
    using Cor = std::function<QColor(int linha)>;

    explicit ModeloItens(Linhas linhas, QObject *parent = nullptr);

    void definirColunas(const QList<ColunaItem> &colunas);
    const ColunaItem &coluna(int indice) const { return m_colunas.at(indice); }
    void definirCor(Cor cor) { m_cor = std::move(cor); }
    // The background of a row (invalid colour: the grid's own).
    void definirFundo(Cor fundo) { m_fundo = std::move(fundo); }
    // The list changed: rows come again from it.
    void atualizar();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A typed value was refused (not a number, zero ...): the form says so.
    void valorRecusado(int linha, int coluna);

private:
    Linhas m_linhas;
    QList<ColunaItem> m_colunas;
    Cor m_cor;
    Cor m_fundo;
};

class GradeItens : public QTableView {
    Q_OBJECT
public:
    explicit GradeItens(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    int linhaAtual() const;

signals:
    void excluirLinha(int linha);
    void saiu();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    qel::FigureFitter *m_figuras;
};

} // namespace documento
