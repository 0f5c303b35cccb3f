#!/bin/sh
# Stands in for the browser and the mail program of the test prefix: Wine's
# winebrowser runs it with the link, which it appends to a log beside itself.
printf '%s\n' "$1" >> "$(dirname "$0")/opened_links.log"
