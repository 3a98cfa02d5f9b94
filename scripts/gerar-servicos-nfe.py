#!/usr/bin/env python3
"""Writes dfe/servicos/VOZaNFeServicos.ini from the published tables kept in
data/referencia/ (nfe_webservices.csv, nfe_autorizadores.csv and
nfce_url_qrcode.csv; see its README).  When the authorities publish new
addresses: copy the new tables over the old ones and run

    python3 scripts/gerar-servicos-nfe.py

from the project folder (or `--verificar` to only say whether the shipped
file is the one the tables give).  Nothing here knows an address: every URL
comes from a table, as published.
"""

import csv
import io
import os
import sys

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REFERENCIA = os.path.join(RAIZ, "data", "referencia")
DESTINO = os.path.join(RAIZ, "dfe", "servicos", "VOZaNFeServicos.ini")

# Model of the table -> prefix of the program's sections.
MODELOS = {"55": "NFe", "65": "NFCe"}
# Environment code -> section suffix.
AMBIENTES = {"1": "P", "2": "H"}
# Shared authorizers whose section names carry a hyphen in the program.
SECOES = {"SVCAN": "SVC-AN", "SVCRS": "SVC-RS"}
# Service names of the table that the program asks for by another name
# (keys are matched without regard to case, so only real renames are here).
SERVICOS = {"CscNFCe": "AdministrarCSCNFCe", "RecepcaoEPEC": "EventoEPEC"}


def ler(nome):
    with open(os.path.join(REFERENCIA, nome), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def ascii_apenas(texto, origem):
    try:
        texto.encode("ascii")
    except UnicodeEncodeError:
        sys.exit("%s: endereço fora de ASCII: %r" % (origem, texto))
    return texto


def gerar():
    servicos = ler("nfe_webservices.csv")
    autorizadores = ler("nfe_autorizadores.csv")
    qrcodes = ler("nfce_url_qrcode.csv")

    # section -> ordered list of (key, value)
    secoes = {}

    def secao(nome):
        return secoes.setdefault(nome, [])

    def nome_secao(modelo, uf, amb):
        return "%s_%s_%s" % (MODELOS[modelo], SECOES.get(uf, uf), AMBIENTES[amb])

    for amb in AMBIENTES:
        # The authorizers' own services.
        for linha in sorted(servicos, key=lambda l: (l["modelo"], l["uf"], l["servico"], l["versao"])):
            if linha["tpAmb"] != amb:
                continue
            nome = SERVICOS.get(linha["servico"], linha["servico"])
            chave = "%s_%s" % (nome, linha["versao"])
            secao(nome_secao(linha["modelo"], linha["uf"], amb)).append(
                (chave, ascii_apenas(linha["url"], "nfe_webservices.csv")))
        # Each state points to the authority that serves it.
        for linha in sorted(autorizadores, key=lambda l: (l["modelo"], l["uf"])):
            uf, aut = linha["uf"], linha["autorizador"]
            if uf == aut:
                continue
            secao(nome_secao(linha["modelo"], uf, amb)).insert(0, ("Usar", nome_secao(linha["modelo"], aut, amb)))
        # The NFC-e QR-code address of each state, in the state's own section.
        for linha in sorted(qrcodes, key=lambda l: l["uf"]):
            if linha["tpAmb"] != amb:
                continue
            secao(nome_secao("65", linha["uf"], amb)).append(
                ("URL-QRCode", ascii_apenas(linha["urlQRCode"], "nfce_url_qrcode.csv")))

    saida = io.StringIO()
    saida.write("; Enderecos dos servicos web da NF-e e da NFC-e por modelo, autorizador e ambiente "
                "(P producao, H homologacao)\r\n")
    saida.write("; Gerado por scripts/gerar-servicos-nfe.py a partir de data/referencia; nao edite a mao\r\n")
    for nome in sorted(secoes, key=lambda n: (n.split("_")[0], n.split("_")[-1], n)):
        saida.write("\r\n[%s]\r\n" % nome)
        vistos = set()
        for chave, valor in secoes[nome]:
            if chave.upper() in vistos:
                sys.exit("chave repetida %s na sessão %s" % (chave, nome))
            vistos.add(chave.upper())
            saida.write("%s=%s\r\n" % (chave, valor))
    return saida.getvalue().encode("ascii")


def main():
    conteudo = gerar()
    if "--verificar" in sys.argv[1:]:
        with open(DESTINO, "rb") as f:
            if f.read() != conteudo:
                sys.exit("%s não é o que as tabelas de data/referencia dão: rode scripts/gerar-servicos-nfe.py" % DESTINO)
        return
    temporario = DESTINO + ".tmp"
    with open(temporario, "wb") as f:
        f.write(conteudo)
    os.replace(temporario, DESTINO)


if __name__ == "__main__":
    main()
