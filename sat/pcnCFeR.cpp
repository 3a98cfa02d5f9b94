/*
 * Fills a TCFe from the XML text in Leitor.Arquivo. LerXml goes through the document group by
 * group: rExtrai selects a group at a nesting level, and the field reads that follow apply to the
 * group selected last, so their order matters. The infCFe attributes come first because the layout
 * version found there decides where later fields are looked for. LerItens swaps Leitor.Arquivo for
 * one item at a time and puts the full text back before LerXml goes on to the totals.
 */
#include "sat/pcnCFeR.h"

#include "voza/base/VOZaUtil.h"

using pcnCFeR::Data;
using pcnCFeR::Hora;
using pcnCFeR::Inteiro;
using pcnCFeR::Texto;

namespace {

// A value that cannot be converted to a number, such as an empty text, becomes zero, so an absent
// amount reads as 0.
Currency Moeda(const QVariant& v) { return Currency::FromDoubleHalfEven(v.toDouble()); }

}  // namespace

// Holds a reference to the caller's model, which must outlive the reader.
TCFeR::TCFeR(TCFe& AOwner) : CFe(AOwner) {}

bool TCFeR::LerXml() {
  TLeitor& l = Leitor;
  bool ok = false;
  // Comments, processing instructions and CDATA sections do not count.
  const QString texto = l.MascaraDe(l.Arquivo);
  // Has to run before the first field is stored. The lists below grow through New(), so this is
  // also what keeps a second reading of an issued document from piling its items and payments on
  // the earlier ones. Searching the masked text means a tag inside a comment does not clear the
  // model.
  if (texto.contains(QLatin1String("<nserieSAT>"))) CFe.Clear();

  if (!l.rExtrai(1, QStringLiteral("infCFe")).isEmpty()) {
    // Upper-casing first lets one removal handle any casing of the prefix: "CFe3515..." becomes
    // "CFE3515..." and then "3515...". Without an Id attribute the ID becomes empty and does not
    // keep the model's value.
    CFe.infCFe.ID = Texto(l.rAtributo(QStringLiteral("Id"), QStringLiteral("infCFe"))).toUpper().remove(QLatin1String("CFE"));
    // A version that is missing or unreadable leaves the model's own in place, and that one then
    // drives the layout choices further down.
    CFe.infCFe.versao = Currency::FromDoubleHalfEven(
        TextoParaFloatDef(Texto(l.rAtributo(QStringLiteral("versao"), QStringLiteral("infCFe"))), CFe.infCFe.versao.ToDouble()));
    CFe.infCFe.versaoDadosEnt = Currency::FromDoubleHalfEven(TextoParaFloatDef(
        Texto(l.rAtributo(QStringLiteral("versaoDadosEnt"), QStringLiteral("infCFe"))), CFe.infCFe.versaoDadosEnt.ToDouble()));
    bool okSB = false;
    // Read in base ten, so "010000" gives 10000; if the attribute is missing the conversion fails
    // and the model's value stays.
    const int sb = Texto(l.rAtributo(QStringLiteral("versaoSB"), QStringLiteral("infCFe"))).trimmed().toInt(&okSB);
    if (okSB) CFe.infCFe.versaoSB = sb;
  }

  if (!l.rExtrai(1, QStringLiteral("ide")).isEmpty()) {
    pcnCFe::Tide& ide = CFe.ide;
    ide.cUF = Inteiro(l.rCampo(tcInt, QStringLiteral("cUF")));
    ide.cNF = Inteiro(l.rCampo(tcInt, QStringLiteral("cNF")));
    const QString mod = Texto(l.rCampo(tcStr, QStringLiteral("mod")));
    bool okMod = false;
    const int modelo = mod.toInt(&okMod);
    // The model's document type survives a missing or non-numeric tag, unlike the neighbouring
    // fields, which are overwritten whenever the ide group is present.
    if (!mod.isEmpty() && okMod) ide.modelo = modelo;
    ide.nserieSAT = Inteiro(l.rCampo(tcInt, QStringLiteral("nserieSAT")));
    ide.nCFe = Inteiro(l.rCampo(tcInt, QStringLiteral("nCFe")));
    // Data and Hora give a null date or time when the reader returns some other type, so an absent
    // tag leaves these fields null.
    ide.SetdEmi(Data(l.rCampo(tcDatCFe, QStringLiteral("dEmi"))));
    ide.SethEmi(Hora(l.rCampo(tcHorCFe, QStringLiteral("hEmi"))));
    ide.cDV = Inteiro(l.rCampo(tcInt, QStringLiteral("cDV")));
    ide.tpAmb = StrToTipoAmbiente(ok, Texto(l.rCampo(tcStr, QStringLiteral("tpAmb"))));
    ide.CNPJ = Texto(l.rCampo(tcEsp, QStringLiteral("CNPJ")));
    ide.signAC = Texto(l.rCampo(tcStr, QStringLiteral("signAC")));
    ide.assinaturaQRCODE = Texto(l.rCampo(tcStr, QStringLiteral("assinaturaQRCODE")));
    ide.numeroCaixa = Inteiro(l.rCampo(tcInt, QStringLiteral("numeroCaixa")));
  }

  if (!l.rExtrai(1, QStringLiteral("emit")).isEmpty()) {
    pcnCFe::TEmit& emitente = CFe.Emit;
    // The issuer's texts fall back on what the model already holds, so input data may leave out an
    // issuer set up beforehand. For a document with <nserieSAT> the model has just been cleared,
    // and the fallback is the cleared value.
    emitente.CNPJ = TextoOuPadrao(l.rCampoCNPJCPF(), emitente.CNPJ);
    emitente.xNome = TextoOuPadrao(Texto(l.rCampo(tcStr, QStringLiteral("xNome"))), emitente.xNome);
    emitente.xFant = TextoOuPadrao(Texto(l.rCampo(tcStr, QStringLiteral("xFant"))), emitente.xFant);
    emitente.IE = TextoOuPadrao(Texto(l.rCampo(tcStr, QStringLiteral("IE"))), emitente.IE);
    emitente.IM = TextoOuPadrao(Texto(l.rCampo(tcStr, QStringLiteral("IM"))), emitente.IM);
    const QString regTrib = Texto(l.rCampo(tcStr, QStringLiteral("cRegTrib")));
    // Converted just when the tag has content; otherwise an absent tag would replace the model's
    // tax regime with the conversion of an empty text. The two blocks below follow the same rule.
    if (!regTrib.isEmpty()) emitente.cRegTrib = StrToRegTrib(ok, regTrib);
    const QString regISSQN = Texto(l.rCampo(tcStr, QStringLiteral("cRegTribISSQN")));
    if (!regISSQN.isEmpty()) emitente.cRegTribISSQN = StrToRegTribISSQN(ok, regISSQN);
    const QString rat = Texto(l.rCampo(tcStr, QStringLiteral("indRatISSQN")));
    if (!rat.isEmpty()) emitente.indRatISSQN = StrToIndRatISSQN(ok, rat);
    // Read after the issuer's own fields, because selecting the level 2 group moves the reads into
    // the address. The address is taken as a unit: once the group is there, a missing field
    // becomes empty and does not keep its old value.
    if (!l.rExtrai(2, QStringLiteral("enderEmit")).isEmpty()) {
      pcnCFe::TenderEmit& end = emitente.EnderEmit;
      end.xLgr = Texto(l.rCampo(tcStr, QStringLiteral("xLgr")));
      end.nro = Texto(l.rCampo(tcStr, QStringLiteral("nro")));
      end.xCpl = Texto(l.rCampo(tcStr, QStringLiteral("xCpl")));
      end.xBairro = Texto(l.rCampo(tcStr, QStringLiteral("xBairro")));
      end.xMun = Texto(l.rCampo(tcStr, QStringLiteral("xMun")));
      end.CEP = Inteiro(l.rCampo(tcInt, QStringLiteral("CEP")));
    }
  }

  if (!l.rExtrai(1, QStringLiteral("dest")).isEmpty()) {
    CFe.Dest.CNPJCPF = l.rCampoCNPJCPF();
    CFe.Dest.xNome = Texto(l.rCampo(tcStr, QStringLiteral("xNome")));
  }

  if (!l.rExtrai(1, QStringLiteral("entrega")).isEmpty()) {
    pcnCFe::TEntrega& e = CFe.Entrega;
    e.xLgr = Texto(l.rCampo(tcStr, QStringLiteral("xLgr")));
    e.nro = Texto(l.rCampo(tcStr, QStringLiteral("nro")));
    e.xCpl = Texto(l.rCampo(tcStr, QStringLiteral("xCpl")));
    e.xBairro = Texto(l.rCampo(tcStr, QStringLiteral("xBairro")));
    e.xMun = Texto(l.rCampo(tcStr, QStringLiteral("xMun")));
    e.UF = Texto(l.rCampo(tcStr, QStringLiteral("UF")));
  }

  // The items are read by a separate pass that replaces Leitor.Arquivo and restores it, so the
  // level 1 extractions below search the whole document again.
  LerItens();

  if (!l.rExtrai(1, QStringLiteral("total")).isEmpty()) {
    pcnCFe::TTotal& t = CFe.Total;
    // The two overall amounts must be read before the subgroups are selected.
    t.vCFe = Moeda(l.rCampo(tcDe2, QStringLiteral("vCFe")));
    t.vCFeLei12741 = Moeda(l.rCampo(tcDe2, QStringLiteral("vCFeLei12741")));
    if (!l.rExtrai(2, QStringLiteral("ICMSTot")).isEmpty()) {
      pcnCFe::TICMSTot& i = t.ICMSTot;
      i.vICMS = Moeda(l.rCampo(tcDe2, QStringLiteral("vICMS")));
      i.vProd = Moeda(l.rCampo(tcDe2, QStringLiteral("vProd")));
      i.vDesc = Moeda(l.rCampo(tcDe2, QStringLiteral("vDesc")));
      i.vPIS = Moeda(l.rCampo(tcDe2, QStringLiteral("vPIS")));
      i.vCOFINS = Moeda(l.rCampo(tcDe2, QStringLiteral("vCOFINS")));
      i.vPISST = Moeda(l.rCampo(tcDe2, QStringLiteral("vPISST")));
      i.vCOFINSST = Moeda(l.rCampo(tcDe2, QStringLiteral("vCOFINSST")));
      i.vOutro = Moeda(l.rCampo(tcDe2, QStringLiteral("vOutro")));
    }
    // vPIS, vCOFINS, vPISST and vCOFINSST occur in both ICMSTot and ISSQNtot. It is the extraction
    // just before that makes these reads refer to the service totals and not to the goods totals.
    if (!l.rExtrai(2, QStringLiteral("ISSQNtot")).isEmpty()) {
      pcnCFe::TISSQNtot& s = t.ISSQNtot;
      s.vBC = Moeda(l.rCampo(tcDe2, QStringLiteral("vBC")));
      s.vISS = Moeda(l.rCampo(tcDe2, QStringLiteral("vISS")));
      s.vPIS = Moeda(l.rCampo(tcDe2, QStringLiteral("vPIS")));
      s.vCOFINS = Moeda(l.rCampo(tcDe2, QStringLiteral("vCOFINS")));
      s.vPISST = Moeda(l.rCampo(tcDe2, QStringLiteral("vPISST")));
      s.vCOFINSST = Moeda(l.rCampo(tcDe2, QStringLiteral("vCOFINSST")));
    }
    if (!l.rExtrai(2, QStringLiteral("DescAcrEntr")).isEmpty()) {
      t.DescAcrEntr.vDescSubtot = Moeda(l.rCampo(tcDe2, QStringLiteral("vDescSubtot")));
      t.DescAcrEntr.vAcresSubtot = Moeda(l.rCampo(tcDe2, QStringLiteral("vAcresSubtot")));
    }
  }

  if (!l.rExtrai(1, QStringLiteral("pgto")).isEmpty()) {
    // Read ahead of the loop, while pgto is still the selected group; afterwards the selection
    // would have moved to the MP entries.
    CFe.Pagto.vTroco = Moeda(l.rCampo(tcDe2, QStringLiteral("vTroco")));
    // Repeated groups are fetched by position, counting from 1, until an extraction comes back
    // empty. With three payments, i = 4 ends the loop.
    for (int i = 1; !l.rExtrai(2, QStringLiteral("MP"), QString(), i).isEmpty(); ++i) {
      pcnCFe::TMPCollectionItem& mp = CFe.Pagto.New();
      // The payment code is read as text, which keeps the leading zero of a code such as "01"; the
      // card administrator below is a plain number, so "004" becomes 4.
      mp.cMP = StrToCodigoMP(ok, Texto(l.rCampo(tcStr, QStringLiteral("cMP"))));
      mp.vMP = Moeda(l.rCampo(tcDe2, QStringLiteral("vMP")));
      mp.cAdmC = Inteiro(l.rCampo(tcInt, QStringLiteral("cAdmC")));
    }
  }

  if (!l.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
    CFe.InfAdic.infCpl = Texto(l.rCampo(tcStr, QStringLiteral("infCpl")));
    // Up to layout 0.07 the notes are children of infAdic, hence level 2, and they go into the
    // model's InfAdic.
    if (CFe.infCFe.versao <= pcnCFe::kVersao007) {
      for (int i = 1; !l.rExtrai(2, QStringLiteral("obsFisco"), QString(), i).isEmpty(); ++i) {
        pcnCFe::TobsFiscoCollectionItem& nota = CFe.InfAdic.obsFisco.New();
        // Called without a group name, rAtributo applies to the note just extracted.
        nota.xCampo = Texto(l.rAtributo(QStringLiteral("xCampo")));
        nota.xTexto = Texto(l.rCampo(tcStr, QStringLiteral("xTexto")));
      }
    }
  }

  // From layout 0.08 the notes stand outside infAdic, so they are sought at level 1 and stored in
  // the document's own list. The test sits outside the infAdic block because such a document may
  // have notes and no infAdic.
  if (CFe.infCFe.versao >= pcnCFe::kVersao008) {
    for (int i = 1; !l.rExtrai(1, QStringLiteral("obsFisco"), QString(), i).isEmpty(); ++i) {
      pcnCFe::TobsFiscoCollectionItem& nota = CFe.obsFisco.New();
      nota.xCampo = Texto(l.rAtributo(QStringLiteral("xCampo")));
      nota.xTexto = Texto(l.rCampo(tcStr, QStringLiteral("xTexto")));
    }
  }

  // An issued CF-e (one the SAT numbered) without its key would print a
  // receipt and a QR code that name no document.
  if (texto.contains(QLatin1String("<nserieSAT>")) && CFe.infCFe.ID.trimmed().isEmpty())
    throw EVOZaDFeException(QStringLiteral("O CF-e lido não traz a sua chave de acesso (atributo Id de infCFe): "
                                           "o arquivo está incompleto ou não é um CF-e."));

  // Reached after the key check above; when that check raises, the model already holds the fields
  // read so far but not the signature.
  CFe.signature.LerValores(l);
  return true;
}

// Cuts the document into items and reads them one by one, adding a Det entry for each. With no
// item in the text it returns at once, leaving the model and Leitor.Arquivo as they were.
void TCFeR::LerItens() {
  TLeitor& l = Leitor;
  // A copy of its own, because Leitor.Arquivo is overwritten in the loop; the items are cut from
  // this text and it is put back at the end.
  const QString documento = l.Arquivo;
  const QString fimItem = QStringLiteral("</det>");
  bool ok = false;

  // The item region runs from the first item to the totals; each item is
  // read from a text that holds only that item.  Searches run on the text
  // without comments, processing instructions and CDATA sections, in which
  // a tab or line break after a tag's name reads as a blank.
  const QString mascara = l.MascaraDe(documento);
  // The trailing blank keeps longer names that begin with "det" from matching.
  const QString inicioItem = QStringLiteral("<det ");
  // Positions found in the masked text are used to cut the original one, so the mask must have the
  // same length as the document, character for character.
  const qsizetype pIni = mascara.indexOf(inicioItem);
  if (pIni < 0) return;
  qsizetype pFim = mascara.indexOf(QLatin1String("<total"), pIni);
  // Without totals the item region runs to the end of the text.
  if (pFim < 0) pFim = documento.size();

  qsizetype cursor = pIni;
  // Returns the next item, opening and closing tags included, and moves the cursor past it; an
  // empty text means no item is left. With an opening at 100 and "</det>" at 180, the cursor moves
  // to 186 and 86 characters are returned. If the closing tag is missing or lies beyond the
  // region, the item runs to pFim, and the next call finds nothing more.
  auto proximoItem = [&]() -> QString {
    const qsizetype a = mascara.indexOf(inicioItem, cursor);
    if (a < 0 || a + inicioItem.size() > pFim) return QString();
    const qsizetype b = mascara.indexOf(fimItem, a);
    cursor = b < 0 || b + fimItem.size() > pFim ? pFim : b + fimItem.size();
    return documento.mid(a, cursor - a);
  };

  QString itemTexto = proximoItem();
  while (!itemTexto.isEmpty()) {
    // From here until the next turn of the loop the reader sees this single item, so a search for
    // a field costs the length of the item and not of the document.
    l.Arquivo = QStringLiteral("Item ") + itemTexto;
    // nItem="n" or nItem='n', blanks allowed around "=".
    const qsizetype pTag = itemTexto.indexOf(QLatin1Char('>'));
    // The search for nItem is limited to the opening tag, so the same word in the item's content
    // is not taken for the attribute.
    const QString abertura = itemTexto.left(pTag < 0 ? itemTexto.size() : pTag);
    QString numero;
    const qsizetype pAtr = abertura.indexOf(QLatin1String("nItem"));
    if (pAtr >= 0) {
      // Skips the five letters of the name, then any blanks and equals signs. For nItem = '12'
      // this stops at the first apostrophe, and the text up to the next apostrophe, 12, is the
      // number.
      qsizetype i = pAtr + 5;
      while (i < abertura.size() && (abertura[i].isSpace() || abertura[i] == QLatin1Char('='))) ++i;
      if (i < abertura.size() && (abertura[i] == QLatin1Char('"') || abertura[i] == QLatin1Char('\''))) {
        // Looks for the same kind of quote that opened the value; if there is none, the rest of
        // the tag is taken.
        const qsizetype f = abertura.indexOf(abertura[i], i + 1);
        numero = abertura.mid(i + 1, f < 0 ? -1 : f - i - 1).trimmed();
      }
    }
    // A missing attribute leaves the text empty, which fails the conversion just like letters do,
    // so both raise. Leading zeros are fine: "001" gives 1.
    bool okNum = false;
    const int nItem = numero.toInt(&okNum);
    if (!okNum)
      throw EVOZaConversaoException(QStringLiteral("\"%1\" não é um número de item válido").arg(numero));

    // Fetches the following item now, which overwrites the current text; that is why the number is
    // taken out above. The reader is not disturbed, as it already has its own text in
    // Leitor.Arquivo.
    itemTexto = proximoItem();

    // Selects the item itself, so that infAdProd is read at item level before the selection moves
    // down to prod.
    l.rExtrai(1, QStringLiteral("det"));
    pcnCFe::TDetCollectionItem& item = CFe.Det.New();
    item.nItem = nItem;
    item.infAdProd = Texto(l.rCampo(tcStr, QStringLiteral("infAdProd")));

    if (!l.rExtrai(2, QStringLiteral("prod")).isEmpty()) {
      pcnCFe::TProd& p = item.Prod;
      p.cProd = Texto(l.rCampo(tcStr, QStringLiteral("cProd")));
      p.cEAN = Texto(l.rCampo(tcStr, QStringLiteral("cEAN")));
      p.xProd = Texto(l.rCampo(tcStr, QStringLiteral("xProd")));
      p.NCM = Texto(l.rCampo(tcStr, QStringLiteral("NCM")));
      // The CEST is read from layout 0.08 on; for earlier ones the new item keeps its initial
      // value.
      if (CFe.infCFe.versao >= pcnCFe::kVersao008) p.CEST = Texto(l.rCampo(tcStr, QStringLiteral("CEST")));
      p.CFOP = Texto(l.rCampo(tcEsp, QStringLiteral("CFOP")));
      p.uCom = Texto(l.rCampo(tcStr, QStringLiteral("uCom")));
      p.qCom = Moeda(l.rCampo(tcDe4, QStringLiteral("qCom")));
      // The unit price stays a double and is not rounded through Moeda, as it may have up to ten
      // decimals.
      p.vUnCom = l.rCampo(tcDe10, QStringLiteral("vUnCom")).toDouble();
      p.vProd = Moeda(l.rCampo(tcDe2, QStringLiteral("vProd")));
      p.indRegra = StrToIndRegra(ok, Texto(l.rCampo(tcStr, QStringLiteral("indRegra"))));
      p.vDesc = Moeda(l.rCampo(tcDe2, QStringLiteral("vDesc")));
      p.vOutro = Moeda(l.rCampo(tcDe2, QStringLiteral("vOutro")));
      p.vItem = Moeda(l.rCampo(tcDe2, QStringLiteral("vItem")));
      p.vRatDesc = Moeda(l.rCampo(tcDe2, QStringLiteral("vRatDesc")));
      p.vRatAcr = Moeda(l.rCampo(tcDe2, QStringLiteral("vRatAcr")));
      // Not a tag of its own: it is derived from the rounding rule, so indRegra has to be read
      // first. An item with the truncation rule counts as fuel, any other does not.
      p.EhCombustivel = p.indRegra == irTruncamento;
      // Last in the block, because each extraction at level 3 moves the selection from prod to a
      // note.
      for (int i = 1; !l.rExtrai(3, QStringLiteral("obsFiscoDet"), QString(), i).isEmpty(); ++i) {
        pcnCFe::TobsFiscoDetCollectionItem& nota = p.obsFiscoDet.New();
        nota.xCampoDet = Texto(l.rAtributo(QStringLiteral("xCampoDet")));
        nota.xTextoDet = Texto(l.rCampo(tcStr, QStringLiteral("xTextoDet")));
      }
    }

    if (!l.rExtrai(2, QStringLiteral("imposto")).isEmpty()) {
      pcnCFe::TImposto& imp = item.Imposto;
      imp.vItem12741 = Moeda(l.rCampo(tcDe2, QStringLiteral("vItem12741")));
      // The tax groups below share tag names such as CST, vBC and vPIS, so each block reads right
      // after extracting its own group. A group that is absent leaves its part of the new item
      // untouched.
      if (!l.rExtrai(3, QStringLiteral("ICMS")).isEmpty()) {
        imp.ICMS.orig = StrToOrigemMercadoria(ok, Texto(l.rCampo(tcStr, QStringLiteral("Orig"))));
        imp.ICMS.CST = StrToCSTIcms(ok, Texto(l.rCampo(tcStr, QStringLiteral("CST"))));
        // Goes through an integer and back to text, which drops leading zeros and turns an absent
        // tag into "0" before the conversion.
        imp.ICMS.CSOSN = StrToCSOSNIcms(ok, QString::number(Inteiro(l.rCampo(tcInt, QStringLiteral("CSOSN")))));
        imp.ICMS.pICMS = Moeda(l.rCampo(tcDe2, QStringLiteral("pICMS")));
        imp.ICMS.vICMS = Moeda(l.rCampo(tcDe2, QStringLiteral("vICMS")));
      }
      if (!l.rExtrai(3, QStringLiteral("PIS")).isEmpty()) {
        imp.PIS.CST = StrToCstPis(ok, Texto(l.rCampo(tcStr, QStringLiteral("CST"))));
        imp.PIS.vBC = Moeda(l.rCampo(tcDe2, QStringLiteral("vBC")));
        imp.PIS.pPIS = Moeda(l.rCampo(tcDe4, QStringLiteral("pPIS")));
        imp.PIS.vPIS = Moeda(l.rCampo(tcDe2, QStringLiteral("vPIS")));
        // Both ways of taxing are read, by percentage (vBC, pPIS) and by quantity (qBCProd,
        // vAliqProd). The pair the document does not use reads as zero. The same holds for the
        // three similar groups below.
        imp.PIS.qBCProd = Moeda(l.rCampo(tcDe4, QStringLiteral("qBCProd")));
        imp.PIS.vAliqProd = Moeda(l.rCampo(tcDe4, QStringLiteral("vAliqProd")));
      }
      if (!l.rExtrai(3, QStringLiteral("PISST")).isEmpty()) {
        imp.PISST.vBc = Moeda(l.rCampo(tcDe2, QStringLiteral("vBC")));
        imp.PISST.pPis = Moeda(l.rCampo(tcDe4, QStringLiteral("pPIS")));
        imp.PISST.qBCProd = Moeda(l.rCampo(tcDe4, QStringLiteral("qBCProd")));
        imp.PISST.vAliqProd = Moeda(l.rCampo(tcDe4, QStringLiteral("vAliqProd")));
        imp.PISST.vPIS = Moeda(l.rCampo(tcDe2, QStringLiteral("vPIS")));
      }
      if (!l.rExtrai(3, QStringLiteral("COFINS")).isEmpty()) {
        imp.COFINS.CST = StrToCstCofins(ok, Texto(l.rCampo(tcStr, QStringLiteral("CST"))));
        imp.COFINS.vBC = Moeda(l.rCampo(tcDe2, QStringLiteral("vBC")));
        imp.COFINS.pCOFINS = Moeda(l.rCampo(tcDe4, QStringLiteral("pCOFINS")));
        imp.COFINS.qBCProd = Moeda(l.rCampo(tcDe4, QStringLiteral("qBCProd")));
        imp.COFINS.vAliqProd = Moeda(l.rCampo(tcDe4, QStringLiteral("vAliqProd")));
        imp.COFINS.vCOFINS = Moeda(l.rCampo(tcDe2, QStringLiteral("vCOFINS")));
      }
      if (!l.rExtrai(3, QStringLiteral("COFINSST")).isEmpty()) {
        imp.COFINSST.vBC = Moeda(l.rCampo(tcDe2, QStringLiteral("vBC")));
        imp.COFINSST.pCOFINS = Moeda(l.rCampo(tcDe4, QStringLiteral("pCOFINS")));
        imp.COFINSST.qBCProd = Moeda(l.rCampo(tcDe4, QStringLiteral("qBCProd")));
        imp.COFINSST.vAliqProd = Moeda(l.rCampo(tcDe4, QStringLiteral("vAliqProd")));
        imp.COFINSST.vCOFINS = Moeda(l.rCampo(tcDe2, QStringLiteral("vCOFINS")));
      }
      if (!l.rExtrai(3, QStringLiteral("ISSQN")).isEmpty()) {
        pcnCFe::TISSQN& s = imp.ISSQN;
        s.vDeducISSQN = Moeda(l.rCampo(tcDe2, QStringLiteral("vDeducISSQN")));
        s.vBC = Moeda(l.rCampo(tcDe2, QStringLiteral("vBC")));
        s.vAliq = Moeda(l.rCampo(tcDe2, QStringLiteral("vAliq")));
        s.vISSQN = Moeda(l.rCampo(tcDe2, QStringLiteral("vISSQN")));
        s.cMunFG = Inteiro(l.rCampo(tcInt, QStringLiteral("cMunFG")));
        s.cListServ = Texto(l.rCampo(tcStr, QStringLiteral("cListServ")));
        s.cServTribMun = Texto(l.rCampo(tcStr, QStringLiteral("cServTribMun")));
        s.cNatOp = Inteiro(l.rCampo(tcInt, QStringLiteral("cNatOp")));
        s.indIncFisc = StrToIndIncentivo(ok, Texto(l.rCampo(tcStr, QStringLiteral("indIncFisc"))));
      }
    }
  }
  // Without this the caller would look for totals, payments and notes inside the last item.
  l.Arquivo = documento;
}
