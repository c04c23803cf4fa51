"""Reads a vCard file with python3-vobject, a reader independent of ours, and prints each
card's fields as JSON: the contact tests compare them with what was exported."""
import json
import sys

import vobject


def types(prop):
    return sorted(t.upper() for t in prop.params.get("TYPE", []))


def card_fields(card):
    out = {}
    for prop in card.getChildren():
        name = prop.name.upper()
        if name == "N":
            out["N"] = {"family": prop.value.family, "given": prop.value.given}
        elif name == "ADR":
            a = prop.value
            out["ADR"] = {"box": a.box, "street": a.street, "city": a.city, "code": a.code,
                          "region": a.region, "country": a.country, "types": types(prop)}
        elif name == "ORG":
            out["ORG"] = list(prop.value)
        elif name in ("EMAIL", "TEL", "URL"):
            out.setdefault(name, []).append({"value": prop.value, "types": types(prop)})
        elif name not in ("VERSION",):
            out[name] = prop.value
    return out


def main():
    with open(sys.argv[1], encoding="utf-8", newline="") as f:
        text = f.read()
    cards = [card_fields(c) for c in vobject.readComponents(text)]
    json.dump(cards, sys.stdout, ensure_ascii=False)


main()
