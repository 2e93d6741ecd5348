/*
 * Moves values between the controls of a form and the current row of a dataset, driven by the list
 * of lines a form registers. The form adds its lines first; once the dataset is open the columns
 * are prepared and the lists filled, and then rows can be loaded and saved. Lists must be filled
 * before a load, because a keyed line finds its entry by the key stored there. The kind of each
 * line decides which class its control is cast to, unchecked, so kind and control must agree.
 * Refused values leave as a DataSetError naming the field.
 */
#include "kit/cadastro/Campos.h"

#include "kit/cadastro/LargurasColunas.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

namespace cadastro {

namespace {

// Dynamic property of the label that holds the picture's bytes as they came from the column. The
// label shows just a scaled pixmap, so saving and the empty test read this instead.
constexpr const char *kBytesFigura = "qelBytesFigura";

// Never returns, so callers need no branch after it; the field name travels with the error as well
// as in its text.
[[noreturn]] void invalido(const ds::Field &field, const QString &texto)
{
    throw ds::DataSetError(QStringLiteral("\"%1\" não é um valor válido para o campo %2.").arg(texto, field.name()),
                           field.name());
}

// With the literals left out, "30140-071" gives "30140071". A place left blank in the middle
// becomes a space, so the later digits keep their position, while blanks at the end are cut.
QString textoMascara(const qel::MaskEdit *edit, bool comLiterais)
{
    if (edit->isBlank())
        return {};
    if (comLiterais)
        return edit->text();
    // Only what was typed in the places, the literals left out.
    const qel::EditMask &mascara = edit->mask();
    const QString visto = edit->editText();
    QString digitos;
    // Mask places and shown characters are matched by index, so the loop stops at the shorter of
    // the two.
    for (int i = 0; i < mascara.length() && i < visto.size(); ++i) {
        if (mascara.isLiteral(i))
            continue;
        const QChar c = visto.at(i);
        digitos += c == mascara.blank() ? QLatin1Char(' ') : c;
    }
    while (digitos.endsWith(QLatin1Char(' ')))
        digitos.chop(1);
    return digitos;
}

// The text a control shows, for the text kinds.
QString textoDe(const Campo &campo)
{
    switch (campo.tipo) {
    case TipoCampo::Maiusculas:
    case TipoCampo::Texto:
        return static_cast<const QLineEdit *>(campo.controle)->text();
    case TipoCampo::MascaraLiterais:
    case TipoCampo::Hora:
        return textoMascara(static_cast<const qel::MaskEdit *>(campo.controle), true);
    case TipoCampo::MascaraDigitos:
        return textoMascara(static_cast<const qel::MaskEdit *>(campo.controle), false);
    case TipoCampo::Combo:
        return static_cast<const QComboBox *>(campo.controle)->currentText();
    case TipoCampo::Memo:
        return static_cast<const QPlainTextEdit *>(campo.controle)->toPlainText();
    // The kinds with no text of their own (amounts, dates, marks, pictures, keyed lists) have
    // their own branches in vazio and gravar and do not rely on this.
    default:
        return {};
    }
}

// Throws before the field is touched, so a text that is too long leaves the old value in place. A
// size of 0 or less means no limit: with size 10, 10 characters pass and 11 are refused.
void gravarTexto(ds::Field &field, const QString &texto)
{
    // The database would refuse it after the post; here the form can say so.
    if ((field.type() == ds::FieldType::Text || field.type() == ds::FieldType::Bytes) && field.size() > 0
        && texto.size() > field.size())
        throw ds::DataSetError(
            QStringLiteral("O campo %1 aceita no máximo %2 caracteres.").arg(field.name()).arg(field.size()),
            field.name());
    field.setValue(texto);
}

} // namespace

// The reference lets the caller adjust the line just added. It holds only until the next call,
// since growing the vector may move the lines; the same goes for pointers from doControle.
Campo &Campos::adicionar(const Campo &campo)
{
    m_linhas.push_back(campo);
    return m_linhas.back();
}

const Campo *Campos::doControle(const QWidget *controle) const
{
    for (const Campo &c : m_linhas)
        if (c.controle == controle)
            return &c;
    return nullptr;
}

void Campos::prepararColunas(ds::ClientDataSet &dataSet) const
{
    for (const Campo &c : m_linhas) {
        ds::Field &field = dataSet.fieldByName(c.coluna);
        // Done before the type test below, so that shown-only numbers and dates leave the update
        // check too.
        if (c.escrita == Escrita::SomenteExibe)
            field.setInUpdateCheck(false);
        if (field.type() != ds::FieldType::Text || field.size() <= 0)
            continue;
        switch (c.tipo) {
        case TipoCampo::Maiusculas:
        case TipoCampo::Texto:
        case TipoCampo::MascaraLiterais: // a masked edit whose form took its mask away takes free text
        case TipoCampo::MascaraDigitos:
        case TipoCampo::Combo:
            limitarTexto(c.controle, field.size());
            break;
        default:
            break;
        }
    }
}

// One query dataset serves all the lists in turn; each fill closes it, replaces its SQL and closes
// it again.
void Campos::preencherListas(ds::ClientDataSet &consulta) const
{
    for (const Campo &c : m_linhas)
        if ((c.tipo == TipoCampo::ListaChave || c.tipo == TipoCampo::Combo) && !c.lista.sql.isEmpty())
            preencherLista(c, consulta);
}

void Campos::preencherLista(const Campo &campo, ds::ClientDataSet &consulta)
{
    preencherLista(static_cast<QComboBox *>(campo.controle), campo.lista, consulta);
}

void Campos::preencherLista(QComboBox *lista, const FonteLista &fonte, ds::ClientDataSet &consulta)
{
    consulta.close();
    consulta.setSql(fonte.sql);
    // Parameters belong to the SQL just set, so they are bound after it and before the open.
    for (const auto &[nome, valor] : fonte.parametros)
        consulta.setParam(nome, valor);
    consulta.open();
    // Cleared only after the query has opened: if the open throws, the list still has its former
    // entries.
    lista->clear();
    for (consulta.first(); !consulta.eof(); consulta.next())
        lista->addItem(consulta.fieldByName(fonte.colunaNome).asString(),
                       consulta.fieldByName(fonte.colunaChave).value());
    consulta.close();
    // Qt selects the first entry added to an empty combo, so the choice has to be undone here.
    lista->setCurrentIndex(-1);
}

// An editable list is looked up by its text and not by its index, which may still point to an
// entry chosen before the user typed something else. Case counts: "Banco A" does not find "BANCO
// A", while "BANCO A  " does.
QVariant Campos::chave(const Campo &campo)
{
    const auto *combo = static_cast<const QComboBox *>(campo.controle);
    int i = combo->currentIndex();
    if (combo->isEditable()) {
        // The exact name, trailing blanks aside as the database compares them.
        QString nome = combo->currentText();
        while (nome.endsWith(QLatin1Char(' ')))
            nome.chop(1);
        i = combo->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    return i < 0 ? QVariant() : combo->itemData(i);
}

void Campos::carregar(const ds::ClientDataSet &dataSet) const
{
    for (const Campo &c : m_linhas)
        carregar(c, dataSet.fieldByName(c.coluna));
}

// A value that is refused stops the walk, with the lines before it already copied into the row.
void Campos::gravar(ds::ClientDataSet &dataSet) const
{
    for (const Campo &c : m_linhas) {
        if (c.escrita == Escrita::SomenteExibe)
            continue;
        if (c.escrita == Escrita::QuandoPreenchido && vazio(c))
            continue;
        gravar(c, dataSet.fieldByName(c.coluna));
    }
}

bool Campos::vazio(const Campo &campo)
{
    switch (campo.tipo) {
    case TipoCampo::Valor:
    case TipoCampo::Quantidade:
        return static_cast<const qel::CurrencyEdit *>(campo.controle)->text().trimmed().isEmpty();
    case TipoCampo::Data:
        return static_cast<const qel::DateEdit *>(campo.controle)->isBlank();
    // A check box has a value in either state, so a mark is written even under QuandoPreenchido.
    case TipoCampo::Marca:
        return false;
    case TipoCampo::Figura:
        return campo.controle->property(kBytesFigura).toByteArray().isEmpty();
    // A typed name that matches no entry counts as empty, as there is no key to write.
    case TipoCampo::ListaChave:
        return !chave(campo).isValid();
    default:
        return textoDe(campo).trimmed().isEmpty();
    }
}

void Campos::carregar(const Campo &campo, const ds::Field &field)
{
    QWidget *w = campo.controle;
    switch (campo.tipo) {
    case TipoCampo::Maiusculas:
    case TipoCampo::Texto:
        static_cast<QLineEdit *>(w)->setText(field.asString());
        break;
    case TipoCampo::MascaraLiterais:
    case TipoCampo::MascaraDigitos:
    case TipoCampo::Hora:
        static_cast<qel::MaskEdit *>(w)->setText(field.asString());
        break;
    case TipoCampo::Valor:
    case TipoCampo::Quantidade:
        static_cast<qel::CurrencyEdit *>(w)->setValue(field.asMoney());
        break;
    case TipoCampo::Data:
        static_cast<qel::DateEdit *>(w)->setDate(field.asDate());
        break;
    case TipoCampo::Marca:
        // Only the line's own "sim" text checks the box; NULL or any other content shows it
        // unchecked.
        static_cast<QCheckBox *>(w)->setChecked(field.asString() == campo.sim);
        break;
    case TipoCampo::Combo: {
        auto *combo = static_cast<QComboBox *>(w);
        const QString texto = field.asString();
        if (combo->isEditable()) {
            // Dropping the chosen entry first lets the edit show the column's text even when the
            // list does not offer it.
            combo->setCurrentIndex(-1);
            combo->setEditText(texto);
        } else {
            combo->setCurrentIndex(combo->findText(texto));
        }
        break;
    }
    case TipoCampo::Memo:
        static_cast<QPlainTextEdit *>(w)->setPlainText(field.asString());
        break;
    case TipoCampo::Figura: {
        auto *figura = static_cast<QLabel *>(w);
        const QByteArray bytes = field.asBytes();
        // Stored even when the bytes do not decode as an image: the label is then cleared, but a
        // later save writes the same bytes back.
        figura->setProperty(kBytesFigura, bytes);
        QPixmap imagem;
        if (!bytes.isEmpty() && imagem.loadFromData(bytes))
            figura->setPixmap(imagem.scaled(figura->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else
            figura->clear();
        break;
    }
    case TipoCampo::ListaChave: {
        // A key the list does not hold, or none, shows no name.
        auto *combo = static_cast<QComboBox *>(w);
        const QVariant valor = field.value();
        combo->setCurrentIndex(ds::isNullValue(valor) ? -1 : combo->findData(valor));
        if (combo->currentIndex() < 0 && combo->isEditable())
            combo->setEditText(QString());
        break;
    }
    }
}

void Campos::gravar(const Campo &campo, ds::Field &field)
{
    QWidget *w = campo.controle;
    switch (campo.tipo) {
    case TipoCampo::Valor:
    case TipoCampo::Quantidade: {
        auto *edit = static_cast<qel::CurrencyEdit *>(w);
        // The text is tested before the value is taken, so a text that is no amount is refused and
        // not converted.
        if (!edit->hasValidText())
            invalido(field, edit->text());
        field.setValue(edit->value());
        break;
    }
    case TipoCampo::Data: {
        auto *edit = static_cast<qel::DateEdit *>(w);
        // Blank is tested before validity, so an empty date clears the column and only a filled
        // one can be refused.
        if (edit->isBlank())
            field.clear();
        else if (!edit->hasValidDate())
            invalido(field, edit->text());
        else
            field.setValue(edit->date());
        break;
    }
    case TipoCampo::Hora:
        // A blank hour keeps what the column holds (nothing on a new row).
        if (!vazio(campo))
            gravarTexto(field, textoDe(campo));
        break;
    case TipoCampo::Marca:
        field.setValue(static_cast<QCheckBox *>(w)->isChecked() ? campo.sim : campo.nao);
        break;
    case TipoCampo::Figura:
        field.setValue(w->property(kBytesFigura).toByteArray());
        break;
    case TipoCampo::ListaChave: {
        const QVariant escolhida = chave(campo);
        if (escolhida.isValid())
            field.setValue(escolhida);
        else
            field.clear();
        break;
    }
    // The remaining kinds are the text ones, which share the length check of gravarTexto.
    default:
        gravarTexto(field, textoDe(campo));
        break;
    }
}

} // namespace cadastro
