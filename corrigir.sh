#!/bin/sh
# Validates the shop database named in DATA.INI of the current folder and
# rebuilds it by a backup and a restore into a new file, which replaces the
# old one only when every table holds the same number of rows in both. Run
# by "Reorganizar Dados" (the program lets go of its database while this
# runs and hands over the path in QEL_BANCO) or by hand in the shop folder.
# Ends with 0 only when all of it worked; otherwise the old file is as it was.
#
# No sweep: after a workstation with the embedded engine was killed in the
# middle of a transaction, a sweep can take that transaction's rows as
# committed. A backup reads only committed rows (and, with -g, changes
# nothing in the old file).

ini=DATA.INI
if [ ! -r "$ini" ]; then
    echo "Arquivo $ini não encontrado em $(pwd)." >&2
    exit 1
fi

# The value of a "Name=value" line, names without regard to case, the
# Windows line end removed.
valor() {
    awk -v chave="$1" '
        { sub(/\r$/, "") }
        index($0, "=") > 0 {
            nome = substr($0, 1, index($0, "=") - 1)
            gsub(/^[ \t]+|[ \t]+$/, "", nome)
            if (tolower(nome) == tolower(chave)) {
                print substr($0, index($0, "=") + 1)
                exit
            }
        }' "$ini"
}

# DATA.INI is Latin-1, file names here are UTF-8: "Loja São João" must
# reach gfix as the bytes of its folder's name.
banco=${QEL_BANCO:-$(valor Database | iconv -f ISO-8859-1 -t UTF-8 | tr '\\' '/')}
if [ -z "$banco" ]; then
    echo "A linha Database= falta em $ini." >&2
    exit 1
fi

# gfix takes the user from the environment: the password never shows in
# the list of processes.
ISC_USER=$(valor User_Name)
ISC_PASSWORD=$(valor Password)
export ISC_USER ISC_PASSWORD

# An embedded database needs a lock folder of the user's own, found as the
# program finds it (the program passes its own in FIREBIRD_LOCK).
propria() {
    mkdir -m 700 "$1" 2>/dev/null
    [ -d "$1" ] && [ ! -L "$1" ] && [ -O "$1" ] && chmod 700 "$1"
}
if [ -z "${FIREBIRD_LOCK:-}" ] && [ "$(id -u)" != 0 ]; then
    cache=${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}
    [ -n "$cache" ] && [ -n "${HOME:-}" ] && [ -d "$HOME" ] && [ ! -d "$cache" ] && mkdir -m 700 "$cache" 2>/dev/null
    for base in "${XDG_RUNTIME_DIR:-}" "$cache"; do
        if [ -n "$base" ] && [ -d "$base" ] && propria "$base/qel-firebird"; then
            FIREBIRD_LOCK="$base/qel-firebird"
            break
        fi
    done
    if [ -z "${FIREBIRD_LOCK:-}" ]; then
        FIREBIRD_LOCK="${TMPDIR:-/tmp}/qel-firebird-$(id -u)"
        if ! propria "$FIREBIRD_LOCK"; then
            echo "A pasta de travas $FIREBIRD_LOCK pertence a outro usuário." >&2
            exit 1
        fi
    fi
    export FIREBIRD_LOCK
fi

# The rebuilt file must take the old one's place on the server's own disk,
# which no program on a workstation can do safely.
case "$banco" in
    /* | ?:* | :*) ;;
    *:*)
        echo "O banco de dados $banco está em um servidor Firebird: a reorganização deve ser feita no próprio" \
             "servidor, com todos fora do sistema (veja o README). Nada foi alterado." >&2
        exit 1
        ;;
esac
if [ ! -f "$banco" ]; then
    echo "O banco de dados $banco não foi encontrado." >&2
    exit 1
fi
# A link is followed: the file itself is rebuilt, beside itself.
arquivo=$(readlink -f -- "$banco")
pasta=$(dirname -- "$arquivo")
nome=$(basename -- "$arquivo")
copia="$pasta/.$nome.reorganizar.$$.fbk"
novo="$pasta/.$nome.reorganizar.$$.fdb"
contagem_antigo="$pasta/.$nome.reorganizar.$$.antigo.txt"
contagem_novo="$pasta/.$nome.reorganizar.$$.novo.txt"
limpar() {
    rm -f -- "$copia" "$novo" "$contagem_antigo" "$contagem_novo"
}
trap limpar EXIT
trap 'exit 1' HUP INT TERM
falhar() {
    echo "$1 O banco de dados $banco não foi alterado." >&2
    exit 1
}

# One line per table: its name and how many rows it holds.
contar() {
    isql-fb -q -bail "$1" <<'FIM'
SET HEADING OFF;
SET TERM ^ ;
EXECUTE BLOCK RETURNS (LINHA VARCHAR(120)) AS
DECLARE TABELA VARCHAR(63);
DECLARE QUANTAS BIGINT;
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_TYPE = 0 ORDER BY 1 INTO TABELA DO
  BEGIN
    EXECUTE STATEMENT 'SELECT COUNT(*) FROM "' || REPLACE(TABELA, '"', '""') || '"' INTO QUANTAS;
    LINHA = TABELA || ' ' || QUANTAS;
    SUSPEND;
  END
END^
FIM
}

echo "Validando $banco"
# gfix may end with 0 after it listed damaged pages: its summary counts too.
saida=$(gfix -v -full "$banco" 2>&1)
situacao=$?
[ -n "$saida" ] && printf '%s\n' "$saida"
[ "$situacao" -eq 0 ] || falhar "Não foi possível validar o banco de dados."
# Warnings alone (pointer pages that a killed workstation left behind) do
# not stop the repair: the rebuilt file has fresh pages.
if printf '%s\n' "$saida" | grep -q 'Number of .* errors'; then
    falhar "A validação encontrou erros no banco de dados; chame o programador."
fi
echo "Copiando os dados (backup)"
gbak -b -g "$arquivo" "$copia" || falhar "Não foi possível fazer a cópia dos dados."
echo "Reconstruindo o banco de dados em um arquivo novo (restauração)"
gbak -c "$copia" "$novo" || falhar "Não foi possível reconstruir o banco de dados."
gfix -h 0 "$novo" || falhar "Não foi possível desligar a limpeza automática do banco reconstruído."
echo "Conferindo as quantidades de registros de cada tabela"
contar "$arquivo" > "$contagem_antigo" || falhar "Não foi possível contar os registros do banco de dados."
contar "$novo" > "$contagem_novo" || falhar "Não foi possível contar os registros do banco reconstruído."
if ! grep -q '[^[:space:]]' "$contagem_antigo" || ! cmp -s "$contagem_antigo" "$contagem_novo"; then
    diff "$contagem_antigo" "$contagem_novo"
    falhar "As quantidades de registros do banco reconstruído não conferem com as do banco de dados."
fi
# The rebuilt file keeps the old one's owner, group and permissions.
chmod --reference="$arquivo" -- "$novo" && chown --reference="$arquivo" -- "$novo" ||
    falhar "Não foi possível dar ao banco reconstruído o dono e as permissões do banco de dados."
mv -f -- "$novo" "$arquivo" || falhar "Não foi possível colocar o banco reconstruído no lugar do banco de dados."
echo "Concluído"
exit 0
