#pragma once
// The widths of a table's text columns, for the forms that write them
// without the record kit's bindings (documents and their items): each text
// edit takes its column's width, and a text the program builds (a code taken
// from a list's entry) is refused with the field named before the server
// would refuse it.
//
//   const cadastro::LargurasColunas estoque(Dados->Conexao, "ESTOQUE_PRODUTO");
//   estoque.limitar(edtObservacao, "OBSERVACAO");
//   if (!cadastro::cabeNaColuna(cmbbxNatureza, "Natureza da Operação", codigo, estoque.largura("CODIGO_CLA")))
//       return;

#include <QHash>
#include <QString>

class QWidget;

namespace fb {
class Connection;
}

namespace cadastro {

class LargurasColunas {
public:
    // Read once per database and table; nothing when the connection is not
    // attached (the controls then keep no limit).
    LargurasColunas(fb::Connection &conexao, const QString &tabela);

    // Characters the column holds; 0 when it is not a text column.
    int largura(const QString &coluna) const { return m_larguras.value(coluna.toUpper()); }
    // The control takes the column's width (limitarTexto).
    void limitar(QWidget *controle, const QString &coluna) const;

private:
    QHash<QString, int> m_larguras;
};

// A line edit, an editable combo's edit or a masked edit left without a mask
// takes `largura` (> 0) as its maximum length; other controls are left as
// they are.
void limitarTexto(QWidget *controle, int largura);

// The text fits `largura` characters (0: any length). Otherwise "O campo
// "<rotulo>" aceita no máximo N caracteres.", the control takes the focus
// and the answer is false.
bool cabeNaColuna(QWidget *controle, const QString &rotulo, const QString &texto, int largura);

} // namespace cadastro
