/*
 * Reads from Firebird's system tables how many characters each CHAR and VARCHAR column of a table
 * holds, and turns that into limits on what controls accept. The widths go through a cache shared
 * by the whole process, and a width of 0 means no limit throughout.
 */
#include "kit/cadastro/LargurasColunas.h"

#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMutex>

namespace cadastro {

namespace {

// Widths never change while the program runs: each table is read once per
// database.
QHash<QString, int> lerLarguras(fb::Connection &conexao, const QString &tabela)
{
    static QMutex guarda;
    static QHash<QString, QHash<QString, int>> lidas;
    // The table name is upper-cased, so "banco" and "BANCO" share one entry; the database is part
    // of the key because the same table may differ between databases.
    const QString chave = conexao.params().database + QLatin1Char('|') + tabela.toUpper();
    {
        const QMutexLocker travada(&guarda);
        const auto it = lidas.constFind(chave);
        if (it != lidas.constEnd())
            return *it;
    }
    QHash<QString, int> larguras;
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    fb::Transaction transacao(conexao, opcoes);
    // CHAR (14) and VARCHAR (37) columns.
    fb::Statement consulta(transacao, QStringLiteral(
                                          "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH "
                                          "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                          "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$FIELD_TYPE "
                                          "IN (14, 37)"));
    // Firebird keeps unquoted names in upper case, so the parameter must match that form.
    consulta.setParam(0, tabela.toUpper());
    fb::ResultSet linhas = consulta.open(transacao);
    while (linhas.next())
        larguras.insert(linhas.value(0).toString(), linhas.value(1).toInt());
    linhas.close();
    transacao.commit();
    // The lock is not held during the query. Two threads that both miss will both read, and the
    // second insert replaces the first with the same widths.
    const QMutexLocker travada(&guarda);
    lidas.insert(chave, larguras);
    return larguras;
}

} // namespace

LargurasColunas::LargurasColunas(fb::Connection &conexao, const QString &tabela)
{
    if (conexao.isAttached())
        m_larguras = lerLarguras(conexao, tabela);
}

void LargurasColunas::limitar(QWidget *controle, const QString &coluna) const
{
    limitarTexto(controle, largura(coluna));
}

void limitarTexto(QWidget *controle, int largura)
{
    // Stops unknown columns here, whose width comes as 0 and would otherwise leave the edit
    // accepting nothing.
    if (largura <= 0 || !controle)
        return;
    // Tested before the plain line edit, so a control that has a mask is never given a column
    // limit.
    if (auto *mascara = qobject_cast<qel::MaskEdit *>(controle)) {
        // A masked edit's mask says its length; without one it takes free text.
        if (mascara->mask().isEmpty())
            mascara->setMaxLength(largura);
    } else if (auto *edit = qobject_cast<QLineEdit *>(controle)) {
        // Qt also cuts text already in the edit down to the new limit.
        edit->setMaxLength(largura);
    } else if (auto *lista = qobject_cast<QComboBox *>(controle)) {
        // A combo that is not editable has no line edit and needs no limit.
        if (QLineEdit *digitado = lista->lineEdit())
            digitado->setMaxLength(largura);
    }
}

bool cabeNaColuna(QWidget *controle, const QString &rotulo, const QString &texto, int largura)
{
    // With a width of 4, "5102" passes and "51020" is refused.
    if (largura <= 0 || texto.size() <= largura)
        return true;
    qel::msg::warning(QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.").arg(rotulo).arg(largura),
                      controle ? controle->window() : nullptr);
    if (controle)
        controle->setFocus();
    return false;
}

} // namespace cadastro
