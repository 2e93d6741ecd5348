#pragma once
// The program's library of plain routines shared by the forms: trimming and
// padding, document check digits and masks, date and time checks, rounding,
// the settings files, the password scrambler and the audit log.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

class QObject;
namespace fb { class Connection; }

// ---- Shop folder and settings -------------------------------------------

// The shop folder (the working folder at start-up) holds DATA.INI, Config.ini,
// the grid layouts and the logs. It is fixed on first use unless set before.
QString PastaPrograma();
void DefinirPastaPrograma(const QString &pasta);
// QDir(PastaPrograma()).filePath(nome).
QString ArquivoPrograma(const QString &nome);
// The program's Config.ini.
QString ArquivoConfig();

// The message box for errors the routines themselves report (ValidarData).
// The application installs its own; until then the text goes to the log.
void DefinirAvisoErro(std::function<void(const QString &mensagem)> aviso);

// ---- Text -----------------------------------------------------------------

// Leading and trailing blanks and control characters removed; accented
// letters stay and there is no length limit.
QString AllTrim(const QString &texto);

template <typename A, typename B>
std::common_type_t<A, B> IIf(bool condicao, const A &seVerdadeiro, const B &seFalso)
{
    if (condicao)
        return seVerdadeiro;
    return seFalso;
}

// A typed text the database would not keep as typed (characters Latin-1
// cannot hold, stored as "?"): the refusal naming the field; empty when kept.
QString RecusaCaracteres(const QString &campo, const QString &texto);

QString Replicar(const QString &texto, int vezes);
QString SomenteNumeros(const QString &texto);
// Zeros for (largura - length of the text as passed), put before the trimmed
// text; a text already as long as the width is never cut.
QString ZerosEsquerda(const QString &texto, int largura);
QString CopiarAte(const QString &texto, QChar delimitador);
QString AlinharDireita(const QString &texto, int largura);
QString AlinharEsquerda(const QString &texto, int largura);
QString CompletarEspacos(const QString &texto, int largura);
QString RemoverMascara(const QString &texto);
// Accented letters of either case become plain capitals (é -> E, ç -> C).
QString RemoverAcentos(const QString &texto);

// ---- Documents --------------------------------------------------------------

// 11 digits without mask; any other length or a non-digit gives false.
bool ValidarCPF(const QString &cpf);
// 14 digits without mask; any other length or a non-digit gives false.
bool ValidarCNPJ(const QString &cnpj);
// Check digit of the code's digits (weights 3, 1, 3 ... from the right); "11"
// when a character is not a digit.
QString DigitoEAN(const QString &codigo);
// True when the last digit is the check digit of the others (EAN-8, 13, 14...).
bool ValidarEAN(const QString &codigo);
// 14 digits give "99.999.999/9999-99"; any other count goes into the CPF mask
// "999.999.999-99" from the left, missing digits left blank.
QString FormatarCNPJCPF(const QString &documento);

// ---- Dates, times and numbers ---------------------------------------------

// Current value of a generator (not advanced by the read): only a preview of
// the next document's number. The name must be a plain identifier, since a
// generator name cannot be a bound parameter. Database errors reach the caller.
qint64 ValorGenerator(const QString &generator, fb::Connection &conexao);

// A date "dd/mm/yyyy" (or a blank mask) is valid; otherwise "Data Inválida"
// is shown and the result is false.
bool ValidarData(const QString &data);
// A time "HH:mm" or "HH:mm:ss" (or a blank mask) is valid; no message.
bool ValidarHora(const QString &hora);
// "JANEIRO" ... "DEZEMBRO"; abbreviated, the first three letters; "" outside 1-12.
QString NomeMes(int mes, bool abreviado);
// "1" (Sunday) to "7" (Saturday); "" when the text is not a date.
QString DiaSemana(const QString &data);
// A Saturday moves to Monday, a Sunday to Monday; holidays are not known.
QString ProximoDiaUtil(const QDate &data);
// Rounded once at the given decimals, ties to even, on the decimal the value
// prints as (2.345 to two decimals is 2.34, 2.355 is 2.36).
double Arredondar(double valor, int casas);

// ---- Settings files ---------------------------------------------------------

// The value of the key, "" when the file, the section or the key is missing.
QString LerIni(const QString &arquivo, const QString &secao, const QString &chave);
// Writes the key, creating file, section or key as needed; false when the
// file could not be written.
bool GravarIni(const QString &arquivo, const QString &secao, const QString &chave,
               const QString &valor, QString *erro = nullptr);

// ---- Password scrambler -----------------------------------------------------

// The key the stored passwords were scrambled with: Config.ini
// [SEGURANCA] chave_senha, or the program's own key when that is empty.
QString ChaveCriptografia();
QString ChaveCriptografiaPadrao();
// Mode "C" scrambles (a new random start at every call), "D" unscrambles;
// any other mode or an empty text gives "".
QString Criptografar(const QString &modo, const QString &texto);
QString Criptografar(const QString &modo, const QString &texto, const QString &chave);

// ---- Audit log --------------------------------------------------------------

// Appends one record of three lines (date and time; "Usuário : ... Reg.: ...
// Obs.: ..."; 70 hyphens), each ending CR LF, to the log name with its
// extension set to ".log", in the shop folder.
bool GravarLog(const QString &usuario, const QString &registro, const QString &observacao,
               const QString &nomeLog, QString *erro = nullptr);

// ---- Screen, keyboard and printers -----------------------------------------

// Forms are laid out by Qt and follow the screen's scale on their own; this
// only keeps a window that is larger than the screen within it.
void AjustarResolucao(QObject *form);
// Empties the form's line edits (masked ones keep their mask; a currency
// edit's amount goes with its text), text edits, spin boxes and date edits.
void LimparCampos(QObject *form);
// Caps Lock (0x14), Num Lock (0x90) or Scroll Lock (0x91) switched on, read
// from the keyboard lights; false for any other key or when unknown.
bool TeclaAtiva(int codigoTecla);
// "LPT1" and then the installed printers as the print system lists them.
QStringList ListarImpressoras();
// Device path of a port "LPTn" (Config.ini [PORTAS] LPTn, default /dev/lp(n-1));
// any other printer name is returned as it is.
QString CaminhoPortaImpressora(const QString &porta);
