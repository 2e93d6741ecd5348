#pragma once
// The field bindings of a record form: one line per column saying which
// control shows it, how its value is read and written, and when it is
// written. Loading walks the lines copying the row into the controls; saving
// walks them copying the controls into the row. Empty text is NULL.
//
//   campos.adicionar({"NOME_BANCO", edtNomeBanco, TipoCampo::Maiusculas});
//   campos.adicionar({"TEL_GERENTE", mskedtTelefone, TipoCampo::MascaraLiterais});
//   campos.adicionar({"ULTCOMP_FOR", dtedtUltimaCompra, TipoCampo::Data, Escrita::SomenteExibe});
//   campos.adicionar({"ID_BANCO", cmbbxBanco, TipoCampo::ListaChave, Escrita::Sempre, {}, {},
//                     {"select ID_BANCO, NOME_BANCO from BANCO order by NOME_BANCO", "NOME_BANCO", "ID_BANCO"}});

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <vector>

class QComboBox;

namespace ds {
class ClientDataSet;
class Field;
} // namespace ds

namespace cadastro {

enum class TipoCampo {
    Maiusculas,      // UpperCaseEdit
    Texto,           // QLineEdit, as typed
    MascaraLiterais, // MaskEdit, stored with its literals ("(31)3333-4444")
    MascaraDigitos,  // MaskEdit, stored without them ("30140071")
    Valor,           // CurrencyEdit, the amount of its display format
    Quantidade,      // CurrencyEdit with three decimals
    Data,            // DateEdit; blank is NULL
    Hora,            // MaskEdit of "hh:mm:ss" text; left blank (":  :") it is not written
    Marca,           // QCheckBox: the column's "S"/"N" (or the line's own pair)
    Combo,           // QComboBox: its text (its entries may come from a query, FonteLista)
    Memo,            // QPlainTextEdit
    Figura,          // QLabel showing the picture of a binary blob
    ListaChave,      // QComboBox of names filled from a query; the column holds the chosen name's key
};

enum class Escrita {
    Sempre,           // written on every save
    QuandoPreenchido, // written only when the control holds a value
    SomenteExibe,     // shown, never written; left out of the update check
};

// Where a list takes its entries: each row of the query is one entry, its
// text the name column, its item data the key column (a keyed list writes
// the key; a Combo line, whose text is its value, offers the names).
struct FonteLista {
    QString sql;
    QString colunaNome;
    QString colunaChave;
    QList<QPair<QString, QVariant>> parametros; // bound, never in the text
};

struct Campo {
    QString coluna;
    QWidget *controle = nullptr;
    TipoCampo tipo = TipoCampo::Maiusculas;
    Escrita escrita = Escrita::Sempre;
    QString sim = QStringLiteral("S"); // Marca
    QString nao = QStringLiteral("N");
    FonteLista lista = {}; // ListaChave; Combo filled from a query
};

class Campos {
public:
    Campo &adicionar(const Campo &campo);
    const std::vector<Campo> &linhas() const { return m_linhas; }
    // The line of a control; nullptr when it has none.
    const Campo *doControle(const QWidget *controle) const;

    // Once the dataset is open: text edits (and masked edits left without a
    // mask) take the column's width as their maximum length, and shown-only
    // columns leave the update check.
    void prepararColunas(ds::ClientDataSet &dataSet) const;
    // Every list with a query filled again from it, run on `consulta`
    // (closed afterwards); none is chosen.
    void preencherListas(ds::ClientDataSet &consulta) const;
    static void preencherLista(const Campo &campo, ds::ClientDataSet &consulta);
    static void preencherLista(QComboBox *lista, const FonteLista &fonte, ds::ClientDataSet &consulta);
    // The current row into every control.
    void carregar(const ds::ClientDataSet &dataSet) const;
    // Every control into the current row, by its write policy. Throws
    // ds::DataSetError for a value that does not convert (an amount or a
    // date that is none) or does not fit its column.
    void gravar(ds::ClientDataSet &dataSet) const;

    // The control holds no value: empty text, a blank mask (only its
    // literals, a fiscal code that is only its "."), a blank date.
    static bool vazio(const Campo &campo);
    // The key a keyed list has chosen: the entry whose text is the one shown
    // (an editable list may hold a typed name); invalid when none is.
    static QVariant chave(const Campo &campo);
    static void carregar(const Campo &campo, const ds::Field &field);
    static void gravar(const Campo &campo, ds::Field &field);

private:
    std::vector<Campo> m_linhas;
};

} // namespace cadastro
