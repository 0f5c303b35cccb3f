#!/usr/bin/env bash
# The web and mail addresses a build is configured with: a table of values
# cmake/check_links.cmake accepts, and of values it refuses with one line
# that names the variable and its rule. Each row gives both addresses; a
# refused row's bad one is named in the third column (web or mail).
#   release_links_test.sh <cmake/check_links.cmake>
set -u
script=$1
failed=0
good_web=https://corvaplexine.example.org/
good_mail=mailto:corvaplexine@example.org

try() {  # try <what> <refused: web, mail or -> <web> <mail>
  local what=$1 refused=$2 web=$3 mail=$4 output result name
  output=$(cmake -DCORVAPLEXINE_WEB_LINK="$web" -DCORVAPLEXINE_MAIL_LINK="$mail" -P "$script" 2>&1)
  result=$?
  if [ "$refused" = - ]; then
    [ $result = 0 ] && [ -z "$output" ] && { echo "ok: $what is accepted"; return; }
  else
    name=CORVAPLEXINE_$(tr a-z A-Z <<<"$refused")_LINK
    [ $result != 0 ] && [ "$(grep -c "$name must be .* only$" <<<"$output")" = 1 ] &&
      [ "$(grep -c 'must be' <<<"$output")" = 1 ] && { echo "ok: $what is refused"; return; }
  fi
  echo "FAILED: $what gives $result:"
  echo "$output"
  failed=1
}

try "the placeholders" - "$good_web" "$good_mail"
try "a plain http address without a path" - http://x.example "$good_mail"
try "a port, and a path of every character allowed" - "https://x.example:8080/~me/a%20b+c=d,e_f.g-h/" "$good_mail"
try "a mail address with dots, + and a subdomain" - "$good_web" mailto:first.last+saver@mail.x.example

while IFS='|' read -r what web; do
  try "the web link $what" web "$web" "$good_mail"
done <<'WEB'
with a semicolon, a CMake list's separator|https://x.example/;b=2
with a command substitution|https://x.example/$(id)
with a variable|https://x.example/${HOME}
with backquotes|https://x.example/`id`
with a double quote|https://x.example/"a
with a single quote|https://x.example/'a
with a space|https://x.example/a b
with a backslash|https://x.example/a\b
with a query|https://x.example/?a=1&b=2
with a user before the host|https://user@x.example/
of javascript:|javascript:alert(1)
of javascript: before an address|javascript:alert(1)//https://x.example/
of file:|file:///C:/Windows/System32/cmd.exe
of ftp:|ftp://x.example/
without a scheme|www.x.example
with a host without a dot|https://localhost/
empty|
WEB
try "the web link with a trailing newline" web $'https://x.example/\n' "$good_mail"
try "the web link with a tab" web $'https://x.example/a\tb' "$good_mail"
try "the web link not in ASCII" web "https://x.example/café" "$good_mail"

while IFS='|' read -r what mail; do
  try "the mail link $what" mail "$good_web" "$mail"
done <<'MAIL'
without mailto:|corvaplexine@x.example
with text before mailto:|javascript:alert(1)//mailto:a@x.example
of two addresses|mailto:a@x.example,b@x.example
with a subject|mailto:a@x.example?subject=hi
in angle brackets|mailto:<a@x.example>
with a space|mailto:a b@x.example
with a quote|mailto:"a"@x.example
with a host without a dot|mailto:a@localhost
without an address|mailto:
empty|
MAIL
try "the mail link with a newline and a field after it" mail "$good_web" $'mailto:a@x.example\nEssential: yes'
try "the mail link not in ASCII" mail "$good_web" "mailto:josé@x.example"

exit $failed
