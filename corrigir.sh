#!/bin/sh
# Validates and sweeps the shop database named in DATA.INI of the current
# folder. Run by "Reorganizar Dados" (the program lets go of an embedded
# database while this runs) or by hand in the shop folder. Ends with 0 only
# when both steps worked.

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

banco=$(valor Database)
if [ -z "$banco" ]; then
    echo "A linha Database= falta em $ini." >&2
    exit 1
fi

# gfix takes the user from the environment: the password never shows in
# the list of processes.
ISC_USER=$(valor User_Name)
ISC_PASSWORD=$(valor Password)
export ISC_USER ISC_PASSWORD

# An embedded database needs the lock folder the program uses.
if [ -z "${FIREBIRD_LOCK:-}" ] && [ "$(id -u)" != 0 ]; then
    FIREBIRD_LOCK="${TMPDIR:-/tmp}/qel-firebird-$(id -u)"
    mkdir -p "$FIREBIRD_LOCK" && chmod 770 "$FIREBIRD_LOCK"
    export FIREBIRD_LOCK
fi

echo "Validando $banco"
# gfix may end with 0 after it listed damaged pages: its summary counts too.
saida=$(gfix -v -full "$banco" 2>&1)
situacao=$?
[ -n "$saida" ] && printf '%s\n' "$saida"
[ "$situacao" -eq 0 ] || exit 1
case "$saida" in
    *"validation errors"*) exit 1 ;;
esac
echo "Limpando versões antigas dos registros (sweep)"
gfix -sweep "$banco" || exit 1
echo "Concluído"
exit 0
