/*
 * Holds a CF-e in memory and moves it between XML, files and INI text. TCFeW writes the object as
 * XML and TCFeR fills it from XML; both paths leave the text in fXMLOriginal, which AsXMLString
 * and SaveToFile use until ClearSessao empties it. Changes to the fields therefore reach the XML
 * through a new GerarXML call. LoadFromIni lays the keys it finds over the current contents and
 * appends items, payments and notes.
 */
#include "sat/pcnCFe.h"

#include "dfe/pcnAuxiliar.h"
#include "sat/pcnCFeR.h"
#include "sat/pcnCFeW.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>

namespace pcnCFe {

// The full reset. The fields set here directly, such as the state, CNPJ and signAC, survive
// ClearSessao, which resets only what belongs to one receipt.
void Tide::Clear() {
  cUF = 0;
  modelo = 0;
  nserieSAT = 0;
  numeroCaixa = 0;
  tpAmb = taHomologacao;
  CNPJ.clear();
  signAC.clear();
  ClearSessao();
}

void Tide::ClearSessao() {
  cNF = 0;
  nCFe = 0;
  Zerar();
  cDV = 0;
  assinaturaQRCODE.clear();
}

void TProd::Clear() {
  cProd.clear();
  cEAN.clear();
  xProd.clear();
  NCM.clear();
  CEST.clear();
  CFOP.clear();
  uCom.clear();
  EhCombustivel = false;
  qCom = Currency();
  // A double, unlike the Currency amounts around it, so a unit price can keep more than four
  // decimals.
  vUnCom = 0;
  vProd = Currency();
  indRegra = irArredondamento;
  vDesc = vOutro = vItem = vRatDesc = vRatAcr = Currency();
  obsFiscoDet.Clear();
}

void TDetCollectionItem::Clear() {
  nItem = 0;
  Prod.Clear();
  Imposto.Clear();
  infAdProd.clear();
}

}  // namespace pcnCFe

TCFe::TCFe() { Clear(); }

// Also drops the layout version, the issuer and the fixed identification, which ClearSessao keeps.
void TCFe::Clear() {
  infCFe.Clear();
  ide.Clear();
  Emit.Clear();
  ClearSessao();
}

// Prepares the object for the next receipt of the same issuer: infCFe, Emit and the lasting part
// of ide stay. Emptying fXMLOriginal matters, since AsXMLString would otherwise go on returning
// the previous receipt.
void TCFe::ClearSessao() {
  fXMLOriginal.clear();
  NomeArquivo.clear();
  ide.ClearSessao();
  Dest.Clear();
  Entrega.Clear();
  Det.Clear();
  Total.Clear();
  Pagto.Clear();
  InfAdic.Clear();
  obsFisco.Clear();
  signature.Clear();
}

// XML that was read comes back exactly as stored rather than being written anew, because rewriting
// could change bytes covered by a signature. Only an empty cache triggers generation.
QByteArray TCFe::AsXMLString() {
  if (!fXMLOriginal.isEmpty()) return fXMLOriginal;
  return GerarXML(false);
}

// Ignores the cached text and replaces it. The result stays cached with ApenasTagsAplicacao set
// too, so a following AsXMLString returns that same reduced XML.
QByteArray TCFe::GerarXML(bool ApenasTagsAplicacao) {
  TCFeW escritor(*this);
  // The writer is new on each call, so the object's options have to be copied into it before
  // GerarXml runs.
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.Opcoes.AjustarTagNro = AjustarTagNro;
  escritor.GerarXml(ApenasTagsAplicacao);  // alerts are the writer's business
  // ConverterXMLParaUTF8 carries the UTF-8 bytes one per character.
  fXMLOriginal = ConverterXMLParaUTF8(escritor.Gerador.ArquivoFormatoXML).toLatin1();
  return fXMLOriginal;
}

void TCFe::SetXMLString(const QByteArray& AValue) {
  // The encoding as the XML rule says (a SAT answers in UTF-8 without a declaration).
  const QString texto = RemoverDeclaracaoXML(DecodificarArquivoXML(AValue));
  TCFeR leitor(*this);
  leitor.Leitor.Arquivo = texto;
  leitor.LerXml();
  // Stored last and unaltered: an exception during reading leaves the earlier text in place, and
  // the declaration removed for the reader stays in the stored copy.
  fXMLOriginal = AValue;
}

namespace pcnCFe {

// Returns the file with every line ending as CRLF and exactly one added at the end: "a\nb" becomes
// "a\r\nb\r\n", and "a\r\n" stays as it is. An empty file, or one with only a byte order mark,
// gives an empty result.
QByteArray LerLinhasArquivo(const QString& AFileName) {
  QByteArray dados = LerArquivoExterno(AFileName);
  if (dados.startsWith("\xEF\xBB\xBF")) dados.remove(0, 3);
  if (dados.isEmpty()) return dados;
  // CRLF pairs go first; replacing lone CRs first would turn each pair into two line breaks.
  dados.replace("\r\n", "\n");
  dados.replace('\r', '\n');
  // Only one final break is dropped, to be put back by the return, so blank lines at the end of
  // the file survive.
  if (dados.endsWith('\n')) dados.chop(1);
  dados.replace("\n", "\r\n");
  return dados + "\r\n";
}

}  // namespace pcnCFe

// Returns true whenever it returns at all; a failure can reach the caller only as an exception,
// and then NomeArquivo is not changed.
bool TCFe::LoadFromFile(const QString& AFileName) {
  SetXMLString(pcnCFe::LerLinhasArquivo(AFileName));
  NomeArquivo = AFileName;
  return true;
}

// Writes the cached XML when there is one, otherwise generates it first. As in LoadFromFile, a
// failure does not show as false.
bool TCFe::SaveToFile(const QString& AFileName) {
  GravarArquivo(AFileName, AsXMLString(), false, false, false);
  NomeArquivo = AFileName;
  return true;
}

namespace {

// Reads keys of an INI section in the given order, each with the previous
// result as its default, so the last key present wins.
class TLeitorIniCFe {
 public:
  // Keeps only a reference, so the TIniMemoria must outlive the reader.
  explicit TLeitorIniCFe(const TIniMemoria& Ini) : fIni(Ini) {}

  bool Existe(const QString& Secao, std::initializer_list<const char*> Chaves) const {
    for (const char* c : Chaves)
      if (fIni.ValorExiste(Secao, QString::fromLatin1(c))) return true;
    return false;
  }
  // With {"cNF", "Codigo"} and both keys present, the value of cNF is read first and then serves
  // as the default for Codigo, whose value is returned. The order of names in each call is thus a
  // priority, lowest first.
  QString Texto(const QString& Secao, std::initializer_list<const char*> Chaves, const QString& Padrao) const {
    QString v = Padrao;
    for (const char* c : Chaves) v = fIni.LerTexto(Secao, QString::fromLatin1(c), v);
    return v;
  }
  int Inteiro(const QString& Secao, std::initializer_list<const char*> Chaves, int Padrao) const {
    int v = Padrao;
    for (const char* c : Chaves) v = fIni.LerInteiro(Secao, QString::fromLatin1(c), v);
    return v;
  }
  // A decimal held to four places; without any of the keys the value stays.
  Currency Moeda(const QString& Secao, std::initializer_list<const char*> Chaves, Currency Atual) const {
    if (!Existe(Secao, Chaves)) return Atual;
    // The current value is kept only when the keys are absent; a key whose text is not a number
    // gives 0.
    return Currency::FromDoubleHalfEven(TextoParaFloatDef(Texto(Secao, Chaves, QString()), 0));
  }
  double Real(const QString& Secao, std::initializer_list<const char*> Chaves, double Atual) const {
    if (!Existe(Secao, Chaves)) return Atual;
    return TextoParaFloatDef(Texto(Secao, Chaves, QString()), 0);
  }
  // The text must match dd/MM/yyyy completely: "05/03/2024" is read as 5 March, but with a time
  // behind it the parse fails and the current date stays.
  QDate Data(const QString& Secao, std::initializer_list<const char*> Chaves, const QDate& Atual) const {
    const QDate d = QDate::fromString(Texto(Secao, Chaves, QString()).trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : Atual;
  }
  // Accepts seconds or none: "14:30" fails the first format and passes the second as 14:30:00.
  // Anything else keeps the current time.
  QTime Hora(const QString& Secao, std::initializer_list<const char*> Chaves, const QTime& Atual) const {
    const QString s = Texto(Secao, Chaves, QString()).trimmed();
    QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(s, QStringLiteral("HH:mm"));
    return t.isValid() ? t : Atual;
  }

 private:
  const TIniMemoria& fIni;
};

// Builds the numbered section names: ("Produto", 1) gives "Produto001".
QString Secao(const char* Nome, int n) { return QString::fromLatin1(Nome) + NumeroComZeros(n, 3); }

}  // namespace

// Single fields missing from the INI mostly keep their present value, while products, payments and
// notes are added to the lists already there. Call ClearSessao first when the object still holds
// another receipt.
bool TCFe::LoadFromIni(const QString& IniArquivoOuString) {
  try {
    TIniMemoria ini;
    CarregarIni(TextoParaAnsi(IniArquivoOuString), ini);
    const TLeitorIniCFe l(ini);
    bool ok = false;

    // Read before everything else, because the version decides at the end where the fiscal notes
    // go.
    infCFe.versaoDadosEnt = Currency::FromDoubleHalfEven(
        TextoParaFloatDef(l.Texto(QStringLiteral("infCFe"), {"versao"}, QString()), infCFe.versaoDadosEnt.ToDouble()));

    const QString sIde = QStringLiteral("Identificacao");
    // The state code is taken from cUF when given, else from the issuer's UF, else from the
    // current value. With UF=SP and no cUF the result is 35.
    const int cUFPadrao = UFToCodigo(l.Texto(QStringLiteral("Emitente"), {"UF"}, CodigoToUF(ide.cUF)));
    ide.cUF = l.Inteiro(sIde, {"cUF"}, cUFPadrao);
    ide.cNF = l.Inteiro(sIde, {"cNF", "Codigo"}, ide.cNF);
    ide.modelo = l.Inteiro(sIde, {"mod", "Modelo"}, ide.modelo);
    ide.nserieSAT = l.Inteiro(sIde, {"nserieSAT"}, ide.nserieSAT);
    ide.nCFe = l.Inteiro(sIde, {"nNF", "nCFe"}, ide.nCFe);
    ide.SetdEmi(l.Data(sIde, {"dhEmi", "dEmi", "Emissao"}, ide.dEmi()));
    ide.SethEmi(l.Hora(sIde, {"hEmi"}, ide.hEmi()));
    ide.cDV = l.Inteiro(sIde, {"cDV"}, ide.cDV);
    // The current value is turned into text to serve as the default, so a missing key converts
    // back to the same value. The issuer's tax regime fields below work alike.
    ide.tpAmb = StrToTipoAmbiente(ok, l.Texto(sIde, {"tpAmb"}, TipoAmbienteToStr(ide.tpAmb)));
    ide.CNPJ = l.Texto(sIde, {"CNPJ"}, ide.CNPJ);
    ide.signAC = l.Texto(sIde, {"signAC"}, ide.signAC);
    ide.assinaturaQRCODE = l.Texto(sIde, {"assinaturaQRCODE"}, ide.assinaturaQRCODE);
    ide.numeroCaixa = l.Inteiro(sIde, {"numeroCaixa"}, ide.numeroCaixa);

    const QString sEmit = QStringLiteral("Emitente");
    Emit.CNPJ = l.Texto(sEmit, {"CNPJCPF", "CNPJ"}, Emit.CNPJ);
    Emit.xNome = l.Texto(sEmit, {"xNome", "Razao"}, Emit.xNome);
    Emit.xFant = l.Texto(sEmit, {"xFant", "Fantasia"}, Emit.xFant);
    Emit.IE = l.Texto(sEmit, {"IE"}, Emit.IE);
    Emit.IM = l.Texto(sEmit, {"IM"}, Emit.IM);
    Emit.cRegTrib = StrToRegTrib(ok, l.Texto(sEmit, {"cRegTrib"}, RegTribToStr(Emit.cRegTrib)));
    Emit.cRegTribISSQN =
        StrToRegTribISSQN(ok, l.Texto(sEmit, {"cRegTribISSQN"}, RegTribISSQNToStr(Emit.cRegTribISSQN)));
    Emit.indRatISSQN = StrToIndRatISSQN(ok, l.Texto(sEmit, {"indRatISSQN"}, IndRatISSQNToStr(Emit.indRatISSQN)));
    pcnCFe::TenderEmit& end = Emit.EnderEmit;
    end.xLgr = l.Texto(sEmit, {"xLgr", "Logradouro"}, end.xLgr);
    end.nro = l.Texto(sEmit, {"nro", "Numero"}, end.nro);
    end.xCpl = l.Texto(sEmit, {"xCpl", "Complemento"}, end.xCpl);
    end.xBairro = l.Texto(sEmit, {"xBairro", "Bairro"}, end.xBairro);
    end.xMun = l.Texto(sEmit, {"xMun", "Cidade"}, end.xMun);
    end.CEP = l.Inteiro(sEmit, {"CEP"}, end.CEP);

    const QString sDest = QStringLiteral("Destinatario");
    // Unlike the issuer, the customer defaults to empty, so an INI without this section removes
    // the previous one. If several of the keys are present, CNPJ wins.
    Dest.CNPJCPF = l.Texto(sDest, {"CPF", "CNPJCPF", "CNPJ"}, QString());
    Dest.xNome = l.Texto(sDest, {"xNome", "NomeRazao"}, QString());

    const QString sEntrega = QStringLiteral("Entrega");
    // The street opens the section: without xLgr the other delivery keys are ignored.
    if (!l.Texto(sEntrega, {"xLgr"}, QString()).isEmpty()) {
      Entrega.xLgr = l.Texto(sEntrega, {"xLgr"}, Entrega.xLgr);
      Entrega.nro = l.Texto(sEntrega, {"nro"}, Entrega.nro);
      Entrega.xCpl = l.Texto(sEntrega, {"xCpl"}, Entrega.xCpl);
      Entrega.xBairro = l.Texto(sEntrega, {"xBairro"}, Entrega.xBairro);
      Entrega.xMun = l.Texto(sEntrega, {"xMun"}, Entrega.xMun);
      Entrega.UF = l.Texto(sEntrega, {"UF"}, Entrega.UF);
    }

    // Products are numbered from 001 without gaps: with Produto001 and Produto003 only the first
    // is read. The section number also becomes nItem and selects the tax sections of the item.
    for (int n = 1; l.Existe(Secao("Produto", n), {"cProd", "Codigo"}); ++n) {
      const QString sp = Secao("Produto", n);
      pcnCFe::TDetCollectionItem& item = Det.New();
      item.nItem = n;
      item.infAdProd = l.Texto(sp, {"infAdProd"}, QString());
      pcnCFe::TProd& p = item.Prod;
      p.cProd = l.Texto(sp, {"cProd", "Codigo"}, QString());
      p.cEAN = l.Texto(sp, {"cEAN", "EAN"}, QString());
      p.xProd = l.Texto(sp, {"xProd", "Descricao"}, QString());
      p.NCM = l.Texto(sp, {"NCM"}, QString());
      p.CEST = l.Texto(sp, {"CEST"}, QString());
      p.CFOP = l.Texto(sp, {"CFOP"}, QString());
      p.uCom = l.Texto(sp, {"uCom", "Unidade"}, QString());
      // Only the value 1 marks fuel; a missing key or another number means no.
      p.EhCombustivel = l.Inteiro(sp, {"Combustivel"}, 0) == 1;
      p.qCom = l.Moeda(sp, {"qCom", "Quantidade"}, Currency());
      p.vUnCom = l.Real(sp, {"vUnCom", "ValorUnitario"}, 0);
      p.vProd = l.Moeda(sp, {"vProd", "ValorTotal"}, Currency());
      p.indRegra = StrToIndRegra(ok, l.Texto(sp, {"indRegra"}, QStringLiteral("A")));
      p.vDesc = l.Moeda(sp, {"vDesc", "ValorDesconto"}, Currency());
      p.vOutro = l.Moeda(sp, {"vOutro"}, Currency());
      p.vItem = l.Moeda(sp, {"vItem"}, Currency());
      p.vRatDesc = l.Moeda(sp, {"vRatDesc"}, Currency());
      p.vRatAcr = l.Moeda(sp, {"vRatAcr"}, Currency());
      item.Imposto.vItem12741 = l.Moeda(sp, {"vItem12741", "vTotTrib"}, Currency());
      for (int m = 1;; ++m) {
        // The name carries item and note number: the second note of product 1 is in
        // "OBSFISCODET001002". The first section without xCampoDet ends the list.
        const QString so = Secao("OBSFISCODET", n) + NumeroComZeros(m, 3);
        const QString campo = l.Texto(so, {"xCampoDet"}, QString());
        if (campo.isEmpty()) break;
        p.obsFiscoDet.New() = {campo, l.Texto(so, {"xTextoDet"}, QString())};
      }

      pcnCFe::TImposto& imp = item.Imposto;
      const QString sICMS = Secao("ICMS", n);
      // Either code opens the section. If only CSOSN is given, CST is still set, from the default
      // "00".
      if (l.Existe(sICMS, {"CSOSN", "CST"})) {
        imp.ICMS.orig = StrToOrigemMercadoria(ok, l.Texto(sICMS, {"orig", "Origem"}, QStringLiteral("0")));
        imp.ICMS.CST = StrToCSTIcms(ok, l.Texto(sICMS, {"CST"}, QStringLiteral("00")));
        imp.ICMS.CSOSN = StrToCSOSNIcms(ok, l.Texto(sICMS, {"CSOSN"}, QString()));
        imp.ICMS.pICMS = l.Moeda(sICMS, {"pICMS", "Aliquota"}, Currency());
        imp.ICMS.vICMS = l.Moeda(sICMS, {"vICMS", "Valor"}, Currency());
      }
      const QString sPIS = Secao("PIS", n);
      if (l.Existe(sPIS, {"CST"})) {
        imp.PIS.CST = StrToCstPis(ok, l.Texto(sPIS, {"CST"}, QStringLiteral("01")));
        imp.PIS.vBC = l.Moeda(sPIS, {"vBC", "ValorBase"}, Currency());
        imp.PIS.pPIS = l.Moeda(sPIS, {"pPIS", "Aliquota"}, Currency());
        imp.PIS.qBCProd = l.Moeda(sPIS, {"qBCProd", "Quantidade"}, Currency());
        imp.PIS.vAliqProd = l.Moeda(sPIS, {"vAliqProd", "ValorAliquota"}, Currency());
        imp.PIS.vPIS = l.Moeda(sPIS, {"vPIS", "Valor"}, Currency());
      }
      const QString sPISST = Secao("PISST", n);
      // The substitution taxes carry no CST, so a base or a quantity key decides whether the
      // section counts; a rate or an amount alone is not enough. COFINSST follows the same rule.
      if (l.Existe(sPISST, {"ValorBase", "Quantidade", "vBC", "qBCProd"})) {
        imp.PISST.vBc = l.Moeda(sPISST, {"vBC", "ValorBase"}, Currency());
        imp.PISST.pPis = l.Moeda(sPISST, {"pPis", "AliquotaPerc"}, Currency());
        imp.PISST.qBCProd = l.Moeda(sPISST, {"qBCProd", "Quantidade"}, Currency());
        imp.PISST.vAliqProd = l.Moeda(sPISST, {"vAliqProd", "AliquotaValor"}, Currency());
        imp.PISST.vPIS = l.Moeda(sPISST, {"vPIS", "ValorPISST"}, Currency());
      }
      const QString sCOFINS = Secao("COFINS", n);
      if (l.Existe(sCOFINS, {"CST"})) {
        imp.COFINS.CST = StrToCstCofins(ok, l.Texto(sCOFINS, {"CST"}, QStringLiteral("01")));
        imp.COFINS.vBC = l.Moeda(sCOFINS, {"vBC", "ValorBase"}, Currency());
        imp.COFINS.pCOFINS = l.Moeda(sCOFINS, {"pCOFINS", "Aliquota"}, Currency());
        imp.COFINS.qBCProd = l.Moeda(sCOFINS, {"qBCProd", "Quantidade"}, Currency());
        imp.COFINS.vAliqProd = l.Moeda(sCOFINS, {"vAliqProd", "ValorAliquota"}, Currency());
        imp.COFINS.vCOFINS = l.Moeda(sCOFINS, {"vCOFINS", "Valor"}, Currency());
      }
      const QString sCOFINSST = Secao("COFINSST", n);
      if (l.Existe(sCOFINSST, {"ValorBase", "Quantidade", "vBC", "qBCProd"})) {
        imp.COFINSST.vBC = l.Moeda(sCOFINSST, {"vBC", "ValorBase"}, Currency());
        imp.COFINSST.pCOFINS = l.Moeda(sCOFINSST, {"pCOFINS", "AliquotaPerc"}, Currency());
        imp.COFINSST.qBCProd = l.Moeda(sCOFINSST, {"qBCProd", "Quantidade"}, Currency());
        imp.COFINSST.vAliqProd = l.Moeda(sCOFINSST, {"vAliqProd", "AliquotaValor"}, Currency());
        imp.COFINSST.vCOFINS = l.Moeda(sCOFINSST, {"vCOFINS", "ValorCOFINSST"}, Currency());
      }
      const QString sISSQN = Secao("ISSQN", n);
      // Here the section itself is enough, without any particular key; values missing in it become
      // zero or empty.
      if (ini.SecaoExiste(sISSQN)) {
        pcnCFe::TISSQN& s = imp.ISSQN;
        s.vDeducISSQN = l.Moeda(sISSQN, {"vDeducISSQN"}, Currency());
        s.vBC = l.Moeda(sISSQN, {"vBC", "ValorBase"}, Currency());
        s.vAliq = l.Moeda(sISSQN, {"vAliq", "Aliquota"}, Currency());
        s.vISSQN = l.Moeda(sISSQN, {"vISSQN", "ValorISSQN"}, Currency());
        s.cMunFG = l.Inteiro(sISSQN, {"cMunFG", "MunicipioFatoGerador"}, 0);
        s.cListServ = l.Texto(sISSQN, {"cListServ", "CodigoServico"}, QString());
        s.cServTribMun = l.Texto(sISSQN, {"cServTribMun"}, QString());
        s.cNatOp = l.Inteiro(sISSQN, {"cNatOp"}, 0);
        s.indIncFisc = StrToIndIncentivo(ok, l.Texto(sISSQN, {"indIncFisc"}, QStringLiteral("0")));
      }
    }

    // The totals are taken as given, not summed from the items, and a missing key keeps the
    // current total.
    const QString sTotal = QStringLiteral("Total");
    pcnCFe::TICMSTot& it = Total.ICMSTot;
    it.vICMS = l.Moeda(sTotal, {"vICMS", "ValorICMS"}, it.vICMS);
    it.vProd = l.Moeda(sTotal, {"vProd", "ValorProduto"}, it.vProd);
    it.vDesc = l.Moeda(sTotal, {"vDesc", "ValorDesconto"}, it.vDesc);
    it.vPIS = l.Moeda(sTotal, {"vPIS", "ValorPIS"}, it.vPIS);
    it.vCOFINS = l.Moeda(sTotal, {"vCOFINS", "ValorCOFINS"}, it.vCOFINS);
    it.vPISST = l.Moeda(sTotal, {"vPISST", "ValorPISST"}, it.vPISST);
    it.vCOFINSST = l.Moeda(sTotal, {"vCOFINSST", "ValorCOFINSST"}, it.vCOFINSST);
    it.vOutro = l.Moeda(sTotal, {"vOutro", "ValorOutrasDespesas"}, it.vOutro);
    Total.vCFe = l.Moeda(sTotal, {"vCFe", "ValorNota"}, Total.vCFe);
    Total.vCFeLei12741 = l.Moeda(sTotal, {"vCFeLei12741", "vTotTrib"}, Total.vCFeLei12741);

    // The first key in its own section, the second in "Total".
    const QString sISS = QStringLiteral("ISSQNtot");
    // The value from the own section becomes the default for the read in "Total", so "Total" wins:
    // vBC=10 in ISSQNtot and ValorBaseISS=12 in Total give 12. With neither key the current amount
    // stays.
    auto duasSecoes = [&](const QString& s1, const char* c1, const char* c2, Currency atual) {
      return l.Moeda(sTotal, {c2}, l.Moeda(s1, {c1}, atual));
    };
    pcnCFe::TISSQNtot& st = Total.ISSQNtot;
    st.vBC = duasSecoes(sISS, "vBC", "ValorBaseISS", st.vBC);
    st.vISS = duasSecoes(sISS, "vISS", "ValorISSQN", st.vISS);
    st.vPIS = duasSecoes(sISS, "vPIS", "ValorPISISS", st.vPIS);
    st.vCOFINS = duasSecoes(sISS, "vCOFINS", "ValorCONFINSISS", st.vCOFINS);
    st.vPISST = duasSecoes(sISS, "vPISST", "ValorPISISSST", st.vPISST);
    st.vCOFINSST = duasSecoes(sISS, "vCOFINSST", "ValorCONFINSISSST", st.vCOFINSST);
    const QString sDesc = QStringLiteral("DescAcrEntr");
    // Both sections use the same key name here, and the one in "Total" still has the last word.
    Total.DescAcrEntr.vAcresSubtot =
        duasSecoes(sDesc, "vAcresSubtot", "vAcresSubtot", Total.DescAcrEntr.vAcresSubtot);
    Total.DescAcrEntr.vDescSubtot = duasSecoes(sDesc, "vDescSubtot", "vDescSubtot", Total.DescAcrEntr.vDescSubtot);
    Pagto.vTroco = l.Moeda(sTotal, {"vTroco"}, Pagto.vTroco);

    // For each number "pag" is tried first and "Pagto" second, so one INI may mix the two. A
    // section counts only if cMP has text, and the first number with neither ends the list.
    for (int n = 1;; ++n) {
      QString sp = Secao("pag", n);
      if (l.Texto(sp, {"cMP"}, QString()).isEmpty()) sp = Secao("Pagto", n);
      if (l.Texto(sp, {"cMP"}, QString()).isEmpty()) break;
      pcnCFe::TMPCollectionItem& mp = Pagto.New();
      mp.cMP = StrToCodigoMP(ok, l.Texto(sp, {"tpag", "cMP"}, QStringLiteral("01")));
      mp.vMP = l.Moeda(sp, {"vPag", "vMP"}, Currency());
      mp.cAdmC = l.Inteiro(sp, {"cAdmC"}, 0);
    }

    InfAdic.infCpl = l.Texto(QStringLiteral("DadosAdicionais"), {"infCpl", "Complemento"}, InfAdic.infCpl);
    for (int n = 1;; ++n) {
      const QString so = Secao("ObsFisco", n);
      const QString campo = l.Texto(so, {"xCampo", "Campo"}, QString());
      if (campo.isEmpty()) break;
      // Currency counts in ten-thousandths, so raw 700 is 0.07. Up to that layout version the
      // notes belong to InfAdic; from later versions on they go to the receipt's own obsFisco.
      pcnCFe::TobsFiscoCollection& notas =
          infCFe.versaoDadosEnt <= Currency::FromRaw(700) ? InfAdic.obsFisco : obsFisco;
      notas.New() = {campo, l.Texto(so, {"xTexto", "Texto"}, QString())};
    }
  } catch (...) {
    // Part of the data may already have been applied, so the whole object is reset, including
    // issuer and identification. After a false result these have to be set again.
    Clear();
    return false;
  }
  return true;
}
