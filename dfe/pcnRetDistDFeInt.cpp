// pcnRetDistDFeInt: the DF-e distribution answer and its documents.
#include "dfe/pcnRetDistDFeInt.h"

#include "voza/base/Exception.h"
#include "voza/base/VOZaCompress.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>

namespace {

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A text that may carry accents: its HTML entities replaced.
QString Texto(TLeitor& l, const QString& tag) {
  const QString v = l.rCampo(tcStr, tag).toString();
  return v.contains(QLatin1Char('&')) ? ConverterEntidadesHTML(v.toUtf8(), true, true) : v;
}

QString Str(TLeitor& l, const QString& tag) { return l.rCampo(tcStr, tag).toString(); }
int Int(TLeitor& l, const QString& tag) { return int(l.rCampo(tcInt, tag).toLongLong()); }
QDateTime DataHora(TLeitor& l, const QString& tag) { return l.rCampo(tcDatHor, tag).toDateTime(); }
QString CNPJouCPF(TLeitor& l) {
  const QString cnpj = Str(l, QStringLiteral("CNPJ"));
  return cnpj.isEmpty() ? Str(l, QStringLiteral("CPF")) : cnpj;
}

}  // namespace

TRetDistDFeInt::TRetDistDFeInt(const QString& AtpDFe)
    : ftpDFe(AtpDFe), fdocZip(std::make_unique<TdocZipCollection>()) {}

bool TRetDistDFeInt::LerXMLFromFile(const QString& CaminhoArquivo) {
  QFile f(CaminhoArquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EVOZaDFeException(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(CaminhoArquivo));
  QStringList linhas = UTF8ParaTexto(f.readAll()).split(QLatin1Char('\n'));
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  QString texto;
  for (QString& l : linhas) {
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    texto += l + QStringLiteral("\r\n");
  }
  Leitor.Arquivo = texto;
  return LerXml();
}

bool TRetDistDFeInt::LerXml() {
  TLeitor& l = Leitor;
  XML = l.Arquivo;
  l.Grupo = l.Arquivo;
  Danificados.clear();
  try {
    if (l.rExtrai(1, QStringLiteral("retDistDFeInt")).isEmpty()) return false;
    bool ok = false;
    versao = l.rAtributo(QStringLiteral("versao=")).toString();
    tpAmb = StrToTipoAmbiente(ok, Str(l, QStringLiteral("tpAmb")));
    verAplic = Str(l, QStringLiteral("verAplic"));
    cStat = Int(l, QStringLiteral("cStat"));
    xMotivo = Str(l, QStringLiteral("xMotivo"));
    dhResp = DataHora(l, QStringLiteral("dhResp"));
    ultNSU = Str(l, QStringLiteral("ultNSU"));
    maxNSU = Str(l, QStringLiteral("maxNSU"));
    for (int n = 1;; ++n) {
      const QString grupo = l.rExtrai(2, QStringLiteral("docZip"), QString(), n);
      if (grupo.isEmpty()) break;
      // The kind first: a document of an unknown kind is not listed.
      const TSchemaDFe schema = StrToSchemaDFe(l.rAtributo(QStringLiteral("schema=")).toString());
      TdocZipCollectionItem& item = fdocZip->New();
      item.NSU = l.rAtributo(QStringLiteral("NSU=")).toString();
      item.schema = schema;
      item.InfZip = TextoEntre(grupo, QStringLiteral(">"), QStringLiteral("</docZip"));
      // One damaged document costs only itself: the good ones of the page
      // are kept, and this one is named for asking again by its NSU.
      QString motivo;
      const auto base64 = QByteArray::fromBase64Encoding(item.InfZip.trimmed().toLatin1(),
                                                         QByteArray::AbortOnBase64DecodingErrors);
      QByteArray documento;
      if (!base64) {
        motivo = QStringLiteral("o conteúdo não é base64 válido");
      } else {
        try {
          documento = DescomprimirTexto(*base64);
        } catch (const std::exception&) {
          motivo = QStringLiteral("os dados compactados estão danificados");
        }
      }
      if (motivo.isEmpty()) {
        try {
          LerDocumento(item, UTF8ParaTexto(documento));
        } catch (const std::exception&) {
          motivo = QStringLiteral("o documento não pôde ser lido");
        }
      }
      if (!motivo.isEmpty()) {
        item.XML.clear();
        Danificados << QStringLiteral("Documento do NSU %1 danificado (%2): não foi gravado; consulte-o de novo pelo NSU.")
                           .arg(item.NSU, motivo);
      }
    }
    return true;
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}

void TRetDistDFeInt::LerDocumento(TdocZipCollectionItem& Item, const QString& Documento) {
  TLeitor l;
  l.Arquivo = Documento;
  bool ok = false;
  const QString chave = QStringLiteral("ch") + ftpDFe;
  auto topo = [&](const QString& tag, int item = 1) {
    l.Grupo = Documento;
    return l.rExtrai(1, tag, QString(), item);
  };

  // Summary of a document.
  QString e = topo(QStringLiteral("res") + ftpDFe);
  if (!e.isEmpty()) {
    Item.XML = InserirDeclaracaoXML(e, kDeclaracao);
    TresDFe& r = Item.resDFe;
    r.chDFe = Str(l, chave);
    r.CNPJCPF = CNPJouCPF(l);
    r.xNome = Texto(l, QStringLiteral("xNome"));
    r.IE = Str(l, QStringLiteral("IE"));
    r.dhEmi = DataHora(l, QStringLiteral("dhEmi"));
    r.tpNF = StrToTipoNFe(ok, Str(l, QStringLiteral("tpNF")));
    r.vNF = Currency::FromString(Str(l, QStringLiteral("vNF")));
    r.digVal = Str(l, QStringLiteral("digVal"));
    r.dhRecbto = DataHora(l, QStringLiteral("dhRecbto"));
    r.nProt = Str(l, QStringLiteral("nProt"));
    r.cSitDFe = StrToSituacaoDFe(ok, Str(l, QStringLiteral("cSitNFe")));
  }

  // Summary of an event.
  e = topo(QStringLiteral("resEvento"));
  if (!e.isEmpty()) {
    Item.XML = InserirDeclaracaoXML(e, kDeclaracao);
    TresEvento& r = Item.resEvento;
    r.cOrgao = Int(l, QStringLiteral("cOrgao"));
    r.CNPJCPF = CNPJouCPF(l);
    r.chDFe = Str(l, chave);
    r.dhEvento = DataHora(l, QStringLiteral("dhEvento"));
    r.tpEvento = StrToTpEvento(ok, Str(l, QStringLiteral("tpEvento")), ftpDFe);
    r.nSeqEvento = qint8(Int(l, QStringLiteral("nSeqEvento")));
    r.xEvento = Texto(l, QStringLiteral("xEvento"));
    r.dhRecbto = DataHora(l, QStringLiteral("dhRecbto"));
    r.nProt = Str(l, QStringLiteral("nProt"));
  }

  // Processed document.
  const QString minusculo = ftpDFe.toLower();
  e = topo(minusculo + QStringLiteral("Proc"));
  if (e.isEmpty()) e = topo(minusculo + QStringLiteral("OSProc"));
  if (!e.isEmpty()) {
    Item.XML = InserirDeclaracaoXML(e, kDeclaracao);
    TresDFe& r = Item.resDFe;
    const QString inf = ftpDFe == QLatin1String("CTe") ? QStringLiteral("infCte") : QStringLiteral("inf") + ftpDFe;
    const QString grupoInf = topo(inf);
    const QString marca = QStringLiteral("Id=\"") + ftpDFe;
    const qsizetype p = grupoInf.indexOf(marca);
    if (p >= 0) r.chDFe = grupoInf.mid(p + marca.size(), 44);
    if (!topo(QStringLiteral("emit")).isEmpty()) {
      r.CNPJCPF = CNPJouCPF(l);
      r.xNome = Texto(l, QStringLiteral("xNome"));
      r.IE = Str(l, QStringLiteral("IE"));
    }
    if (!topo(QStringLiteral("ide")).isEmpty()) {
      r.dhEmi = DataHora(l, QStringLiteral("dhEmi"));
      if (!r.dhEmi.isValid()) r.dhEmi = QDateTime(l.rCampo(tcDat, QStringLiteral("dEmi")).toDate(), QTime());
      r.tpNF = StrToTipoNFe(ok, Str(l, QStringLiteral("tpNF")));
    }
    if (!topo(QStringLiteral("total")).isEmpty()) {
      r.vNF = Currency::FromString(Str(l, QStringLiteral("vNF")));
      if (r.vNF == Currency() && !topo(QStringLiteral("vPrest")).isEmpty())
        r.vNF = Currency::FromString(Str(l, QStringLiteral("vTPrest")));
    }
    if (!topo(QStringLiteral("infProt")).isEmpty()) {
      r.digVal = Str(l, QStringLiteral("digVal"));
      r.dhRecbto = DataHora(l, QStringLiteral("dhRecbto"));
      r.nProt = Str(l, QStringLiteral("nProt"));
      switch (Int(l, QStringLiteral("cStat"))) {
        case 100: r.cSitDFe = snAutorizado; break;
        case 101: r.cSitDFe = snCancelado; break;
        case 110: r.cSitDFe = snDenegado; break;
        case 132: r.cSitDFe = snEncerrado; break;
        default: break;
      }
    }
  }

  // Processed event.
  e = topo(QStringLiteral("procEvento") + ftpDFe);
  if (!e.isEmpty()) {
    Item.XML = InserirDeclaracaoXML(e, kDeclaracao);
    TprocEvento& r = Item.procEvento;
    r.Id = l.rAtributo(QStringLiteral("Id=")).toString();
    r.cOrgao = Int(l, QStringLiteral("cOrgao"));
    r.tpAmb = StrToTipoAmbiente(ok, Str(l, QStringLiteral("tpAmb")));
    r.CNPJ = Str(l, QStringLiteral("CNPJ"));
    r.chDFe = Str(l, chave);
    r.dhEvento = DataHora(l, QStringLiteral("dhEvento"));
    r.tpEvento = StrToTpEvento(ok, Str(l, QStringLiteral("tpEvento")), ftpDFe);
    r.nSeqEvento = Int(l, QStringLiteral("nSeqEvento"));
    r.verEvento = Str(l, QStringLiteral("verEvento"));
    if (!l.rExtrai(2, QStringLiteral("detEvento")).isEmpty()) {
      TprocEvento_DetEvento& d = r.detEvento;
      d.versao = l.rAtributo(QStringLiteral("versao=")).toString();
      d.nProt = Str(l, QStringLiteral("nProt"));
      d.xJust = Texto(l, QStringLiteral("xJust"));
      d.xCorrecao = Texto(l, QStringLiteral("xCorrecao"));
      d.descEvento = Texto(l, QStringLiteral("descEvento"));
      if (!l.rExtrai(3, QStringLiteral("CTe")).isEmpty()) {
        d.CTe.chCTe = Str(l, QStringLiteral("chCTe"));
        d.CTe.modal = StrToModal(ok, Str(l, QStringLiteral("modal")));
        d.CTe.dhEmi = DataHora(l, QStringLiteral("dhEmi"));
        d.CTe.nProt = Str(l, QStringLiteral("nProt"));
        d.CTe.dhRecbto = DataHora(l, QStringLiteral("dhRecbto"));
      }
      if (!l.rExtrai(3, QStringLiteral("emit")).isEmpty()) {
        d.Emit.CNPJ = Str(l, QStringLiteral("CNPJ"));
        d.Emit.IE = Str(l, QStringLiteral("IE"));
        d.Emit.xNome = Texto(l, QStringLiteral("xNome"));
      }
    }
    QString ret = l.rExtrai(2, QStringLiteral("retEvento"));
    if (ret.isEmpty()) ret = l.rExtrai(2, QStringLiteral("retEvento") + ftpDFe);
    if (!ret.isEmpty()) {
      TprocEvento_RetInfEvento& ri = r.RetinfEvento;
      ri.Id = l.rAtributo(QStringLiteral("Id=")).toString();
      ri.tpAmb = StrToTipoAmbiente(ok, Str(l, QStringLiteral("tpAmb")));
      ri.verAplic = Str(l, QStringLiteral("verAplic"));
      ri.cOrgao = Int(l, QStringLiteral("cOrgao"));
      ri.cStat = Int(l, QStringLiteral("cStat"));
      ri.xMotivo = Texto(l, QStringLiteral("xMotivo"));
      ri.chDFe = Str(l, chave);
      ri.tpEvento = StrToTpEvento(ok, Str(l, QStringLiteral("tpEvento")), ftpDFe);
      ri.xEvento = Texto(l, QStringLiteral("xEvento"));
      ri.nSeqEvento = Int(l, QStringLiteral("nSeqEvento"));
      ri.CNPJDest = Str(l, QStringLiteral("CNPJDest"));
      ri.dhRegEvento = DataHora(l, QStringLiteral("dhRegEvento"));
      ri.nProt = Str(l, QStringLiteral("nProt"));
    }
  }
}
