#!/usr/bin/env python3
"""The settings window names the five sliders as the page does, in each of
its languages: the page's English names are the window's texts, and its
Simplified and Traditional Chinese ones the window's translations, less
the page's colon and the window's keyboard mnemonic.

Usage: slider_names_test.py SOURCE_ROOT; exits with 1 and one line per
finding.
"""
import re
import sys

ROOT = sys.argv[1]
KEYS = ["speed", "color", "size", "line", "roll"]


def PageNames():
    """{language: [five names]} from the page's texts."""
    with open(f"{ROOT}/web/page_texts.js", encoding="utf-8") as f:
        text = f.read()
    names = {}
    for block in re.finditer(r'^  "?([\w-]+)"?: \{\n(.*?)^  \},', text, re.M | re.S):
        fields = dict(re.findall(r'^    (\w+): "([^"]*)",', block.group(2), re.M))
        names[block.group(1)] = [fields[key].rstrip(":") for key in KEYS]
    return names


def WindowNames():
    """The window's five texts, in the settings table's order."""
    with open(f"{ROOT}/settings/settings_window.cpp", encoding="utf-8") as f:
        text = f.read()
    table = re.search(r"kSliderNames\[kSettingCount\] = \{(.*?)\};", text, re.S).group(1)
    return re.findall(r'N_\("([^"]*)"\)', table)


def Translations(language):
    with open(f"{ROOT}/settings/po/{language}.po", encoding="utf-8") as f:
        return dict(re.findall(r'^msgid "(.*)"\nmsgstr "(.*)"', f.read(), re.M))


def Plain(text):
    """A label as shown: no mnemonic, neither "_D" nor "(_D)"."""
    return re.sub(r"\(_\w\)$", "", text).replace("_", "")


page = PageNames()
window = WindowNames()
failures = []
if [Plain(name) for name in window] != page["en"]:
    failures.append(f"English: the window's {window}, the page's {page['en']}")
for language, po in (("zh", "zh_CN"), ("zh-Hant", "zh_TW")):
    translations = Translations(po)
    names = [Plain(translations.get(name, "")) for name in window]
    if names != page[language]:
        failures.append(f"{language}: the window's {names}, the page's {page[language]}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
