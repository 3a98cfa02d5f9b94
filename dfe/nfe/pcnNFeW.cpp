/*
 * Turns an NF-e model into its XML text and, when asked, fills the TXT rows along the way.
 * GerarXml first builds the access key from the model and puts the key, its check digit and its
 * code back into it, then opens the outer groups and calls the group writers. They all append to
 * the one Gerador, so the order of the calls is the order of the tags. Values that break a rule
 * are still written and leave an alert, and the alerts decide the result. VersaoAntes picks the
 * tags and record names that belong to the document's version.
 */
#include "dfe/nfe/pcnNFeW.h"

#include "dfe/nfe/pcnLayoutTXT.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

const QString kNamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");
// The descriptions used in several places are shared, so that the alerts for ide and for the
// referenced documents are worded alike.
const QString kDescUF = QStringLiteral("Código do UF (Unidade da Federação)");
const QString kDescModelo = QStringLiteral("Modelo");
const QString kDescSerie = QStringLiteral("Série do Documento Fiscal");
const QString kDescNumero = QStringLiteral("Número do Documento Fiscal");
const QString kDescAnoMes = QStringLiteral("Ano e Mês");

// The date that stands for an unset one: midnight of 1899-12-30.
const QDateTime& DataZero() {
  static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
  return zero;
}

// An invalid QDateTime has no usable text, so a mandatory date that was never set is written as
// 1899-12-30 instead of being left blank.
QDateTime OuZero(const QDateTime& DataHora) { return DataHora.isValid() ? DataHora : DataZero(); }

// An access key of a reference (refNFe, refCTe): its digits, checked as stored.
void GerarChaveReferenciada(TGerador& g, const QString& Id, const QString& Tag, const QString& Chave,
                            const QString& Descricao) {
  // The field is written before the check, so a wrong key still appears in the XML and the alert
  // only reports it. Points or blanks in the stored key are left out of the tag, but the check
  // sees them.
  g.wCampo(tcEsp, Id, Tag, 44, 44, 1, SomenteNumeros(Chave), Descricao);
  if (!ChaveAcessoValida(Chave)) g.wAlerta(Id, Tag, Descricao, kConteudoInvalido);
}

// cUF and AAMM of a paper-note reference (refNF, refNFP), with their checks.
void GerarUFAnoMes(TGerador& g, const QString& IdUF, const QString& IdAnoMes, int cUF, const QString& AAMM) {
  // The two Ids are passed in because refNF and refNFP number the same fields differently: B15 and
  // B16 against B20b and B20c.
  g.wCampo(tcInt, IdUF, QStringLiteral("cUF"), 2, 2, 1, cUF, kDescUF);
  if (!CodigoUFValido(cUF)) g.wAlerta(IdUF, QStringLiteral("cUF"), kDescUF, kConteudoInvalido);
  g.wCampo(tcEsp, IdAnoMes, QStringLiteral("AAMM"), 4, 4, 1, AAMM, kDescAnoMes);
  if (!AnoMesValido(AAMM))
    g.wAlerta(IdAnoMes, QStringLiteral("AAMM"), kDescAnoMes, QStringLiteral("Periodo inválido"));
}

}  // namespace

// True as soon as one value is above zero. Negative values do not count: 0 and -1 give false, 0
// and 0.01 give true, and an empty list gives false.
bool pcnNFeW::Positivo(std::initializer_list<Currency> Valores) {
  for (Currency v : Valores)
    if (v > Currency()) return true;
  return false;
}

// Not the opposite of Positivo: for a single -1 both are false, because the value is neither zero
// nor above it. An empty list gives true.
bool pcnNFeW::Zerados(std::initializer_list<Currency> Valores) {
  for (Currency v : Valores)
    if (v != Currency()) return false;
  return true;
}

TNFeW::TNFeW(TNFe& ANFe) : NFe(ANFe) {
  // The entries repeat the beginning of texts passed to wGrupo, such as infNFe versao. If the
  // first attribute of one of those groups changes, this list has to change with it.
  Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
}

// Takes the digits of the ID, so the NFe prefix drops out. GerarXml sets the ID; before it has
// run, the name is built from whatever the model holds, and an empty ID gives just -nfe.xml.
QString TNFeW::ObterNomeArquivo() const { return SomenteNumeros(NFe.infNFe.ID) + QStringLiteral("-nfe.xml"); }

// The small margin absorbs rounding in the double: a version of 3.10 that lies a hair below the
// constant still counts as 3.10 and not as an earlier one.
bool TNFeW::VersaoAntes(double Versao) const { return NFe.infNFe.Versao() < Versao - 1e-9; }

// Picks the TXT record name by version: for B14 and BA03, a 2.00 document gets B14 and a 4.00 one
// BA03. The limit is 3.10, so a 3.00 document still takes the first name.
QString TNFeW::RegistroTXT(const char* Ate200, const char* De310) const {
  return QString::fromLatin1(VersaoAntes(3.10) ? Ate200 : De310);
}

// Year-month-dayThh:nn:ss and the offset of the issuer's UF at that moment.
QString TNFeW::DataHoraComFuso(const QDateTime& DataHora) const {
  const QDateTime dh = OuZero(DataHora);
  // The offset is asked for at the date being written, not at the present moment, since a state's
  // offset can change with summer time.
  return FormatarDataHoraXML(dh) + TimeZoneStrDaUF(CodigoToUF(NFe.Ide.cUF), dh);
}

// Returns false when there is any alert, but the text is complete either way and the reasons are
// in Gerador.ListaDeAlertas. The call changes the model: ID, cDV and cNF are always replaced, and
// a signature that is written gets a new URI.
bool TNFeW::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  FUsar_tcDe4 = !VersaoAntes(3.10);
  const QString versaoStr = NFe.infNFe.VersaoStr();
  // Skips the 8 characters up to and including the opening quote and takes the next four:
  // versao="4.00" gives 4.00.
  FVersao = versaoStr.mid(versaoStr.indexOf(QLatin1String("versao=\"")) + 8, 4);

  // The access key, and what it puts back into the model.
  const QString cnpjCpf = NFe.Avulsa.CNPJ.isEmpty() ? NFe.Emit.CNPJCPF : NFe.Avulsa.CNPJ;
  const pcnNFe::TIde& ide = NFe.Ide;
  // The key is always built anew from these fields, so an ID already in the model is overwritten.
  // Changing any of them after this call leaves the key and the tags at odds. For an avulsa note
  // the CNPJ comes from Avulsa instead of Emit.
  FChaveNFe = GerarChaveAcesso(ide.cUF, ide.dEmi, cnpjCpf, ide.serie, ide.nNF, TipoEmissaoToStr(ide.tpEmis).toInt(),
                               ide.cNF, ide.modelo);
  NFe.infNFe.ID = QStringLiteral("NFe") + FChaveNFe;
  NFe.Ide.cDV = ExtrairDigitoChave(NFe.infNFe.ID);
  // cNF is read back from the key so that the model, the key and the cNF tag hold the same code,
  // even if the key was given another than the model had.
  NFe.Ide.cNF = ExtrairCodigoChave(FChaveNFe);

  // In TXT mode the rows of the document's version fill the TXT text as
  // the groups are written.
  Gerador.LayoutArquivoTXT.clear();
  // Needs FVersao, which is set above. Without TXT mode the layout stays empty.
  if (Opcoes.GerarTXTSimultaneamente) Gerador.LayoutArquivoTXT = LinhasLayoutTXT(FVersao);
  // Clears the texts and the nesting left by an earlier call, so the same writer can be run again.
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();
  Gerador.TXTComSeparador = false;
  Gerador.TagNivel.clear();
  Gerador.Opcoes.NivelIdentacao = 0;

  // The protocol number alone decides whether the document is wrapped in nfeProc. The result is
  // kept so that the opening and the closing always agree.
  const bool processada = !NFe.procNFe.nProt.isEmpty();
  if (processada)
    Gerador.wGrupo(QStringLiteral("nfeProc ") + versaoStr + QStringLiteral(" xmlns=\"") + kNamespaceNFe +
                   QLatin1Char('"'));
  Gerador.wGrupo(QStringLiteral("NFe xmlns=\"") + kNamespaceNFe + QLatin1Char('"'));
  Gerador.wGrupo(QStringLiteral("infNFe ") + versaoStr + QStringLiteral(" Id=\"") + NFe.infNFe.ID + QLatin1Char('"'));
  GerarInfNFe();
  Gerador.wGrupo(QStringLiteral("/infNFe"));
  // Comes after infNFe is closed and so lies outside the element that the signature refers to by
  // its Id.
  GerarInfNFeSupl();
  GerarAssinatura();
  Gerador.wGrupo(QStringLiteral("/NFe"));
  if (processada) {
    // wTexto takes finished markup; ProtocoloNFe has already escaped its values.
    Gerador.wTexto(ProtocoloNFe());
    Gerador.wGrupo(QStringLiteral("/nfeProc"));
  }
  Gerador.gtAjustarRegistros(NFe.infNFe.ID);
  return Gerador.ListaDeAlertas.isEmpty();
}

void TNFeW::GerarInfNFe() {
  GerarIde();
  GerarEmit();
  GerarAvulsa();
  const pcnNFe::TDest& dest = NFe.Dest;
  // Only a model 65 note can go without dest, and only if it has no CNPJ or CPF, no foreign
  // identification and no address in EX. Any other model writes the group even when it is empty.
  if (!dest.CNPJCPF.isEmpty() || !dest.idEstrangeiro.isEmpty() || dest.EnderDest.UF == QLatin1String("EX") ||
      NFe.Ide.modelo != 65)
    GerarDest();
  GerarRetirada();
  GerarEntrega();
  GerarAutXML();
  GerarDet();
  GerarTotal();
  GerarTransp();
  GerarCobr();
  // From 4.00 every model has pag. From 3.00 up to then it is written for models other than 55: a
  // 3.10 note of model 65 has it and one of model 55 does not. Before 3.00 it is never written.
  if ((!VersaoAntes(3.00) && NFe.Ide.modelo != 55) || !VersaoAntes(4.00)) GerarPag();
  GerarInfAdic();
  GerarExporta();
  GerarCompra();
  GerarCana();
  if (!VersaoAntes(4.00)) GerarInfRespTec();
}

void TNFeW::GerarIde() {
  TGerador& g = Gerador;
  const pcnNFe::TIde& ide = NFe.Ide;
  g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
  g.wCampo(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF, kDescUF);
  if (!CodigoUFValido(ide.cUF)) g.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), kDescUF, kConteudoInvalido);
  // Taken from the key as text, so leading zeros stay: a code of 5 is written as 00000005.
  // Counting from 0, the code takes positions 35 to 42 and the check digit follows at 43.
  g.wCampo(tcStr, QStringLiteral("B03"), QStringLiteral("cNF"), 8, 8, 1, FChaveNFe.mid(35, 8),
           QStringLiteral("Número da Nota Fiscal Eletrônica"));
  g.wCampo(tcStr, QStringLiteral("B04"), QStringLiteral("natOp"), 1, 60, 1, ide.natOp,
           QStringLiteral("Descrição da Natureza da Operação"));
  // From 4.00 the indicator belongs to each payment and has no place in ide.
  if (VersaoAntes(4.00))
    g.wCampo(tcStr, QStringLiteral("B05"), QStringLiteral("indPag"), 1, 1, 1, IndicadorPagamentoToStr(ide.indPag),
             QStringLiteral("Indicador da forma de pagamento"));
  g.wCampo(tcInt, QStringLiteral("B06"), QStringLiteral("mod"), 2, 2, 1, ide.modelo, kDescModelo);
  g.wCampo(tcInt, QStringLiteral("B07"), QStringLiteral("serie"), 1, 3, 1, ide.serie, kDescSerie);
  g.wCampo(tcInt, QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, ide.nNF, kDescNumero);
  const QString descEmissao = QStringLiteral("Data de emissão");
  const QString descSaida = QStringLiteral("Data de saída ou entrada da mercadoria/produto");
  if (VersaoAntes(3.00)) {
    g.wCampo(tcDat, QStringLiteral("B09"), QStringLiteral("dEmi"), 10, 10, 1, QVariant(ide.dEmi), descEmissao);
    g.wCampo(tcDat, QStringLiteral("B10"), QStringLiteral("dSaiEnt"), 10, 10, 0, QVariant(ide.dSaiEnt), descSaida);
    // The time is written only beside a valid exit date, as on its own it would have no day to
    // belong to.
    if (ide.dSaiEnt.isValid())
      g.wCampo(tcHor, QStringLiteral("B10a"), QStringLiteral("hSaiEnt"), 8, 8, 0, QVariant(ide.hSaiEnt),
               QStringLiteral("Hora de saída ou entrada da mercadoria/produto"));
  } else {
    // From 3.00 date and time share one tag of 25 characters: 19 for the date and time and 6 for
    // the offset, as in 2018-06-10T10:00:00-03:00.
    g.wCampo(tcStr, QStringLiteral("B09"), QStringLiteral("dhEmi"), 25, 25, 1, DataHoraComFuso(ide.dEmi), descEmissao);
    // From 3.00 the exit date is written for model 55 only; other models leave it out even when it
    // is set.
    if (ide.modelo == 55 && ide.dSaiEnt.isValid())
      g.wCampo(tcStr, QStringLiteral("B10"), QStringLiteral("dhSaiEnt"), 25, 25, 0, DataHoraComFuso(ide.dSaiEnt),
               descSaida);
  }
  g.wCampo(tcStr, QStringLiteral("B11"), QStringLiteral("tpNF"), 1, 1, 1, TipoNFeToStr(ide.tpNF),
           QStringLiteral("Tipo do Documento Fiscal"));
  if (!VersaoAntes(3.00))
    g.wCampo(tcStr, QStringLiteral("B11a"), QStringLiteral("idDest"), 1, 1, 1, DestinoOperacaoToStr(ide.idDest),
             QStringLiteral("Destino da Operação"));
  const QString descMunicipio = QStringLiteral("Código do Município FG");
  g.wCampo(tcInt, QStringLiteral("B12"), QStringLiteral("cMunFG"), 7, 7, 1, ide.cMunFG, descMunicipio);
  if (!CodigoMunicipioValido(ide.cMunFG))
    g.wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFG"), descMunicipio, kConteudoInvalido);
  // The references change place with the version: before 3.00 they stand between cMunFG and tpImp,
  // from 3.00 on they close the ide group. The two conditions are opposites, so they are written
  // exactly once.
  if (VersaoAntes(3.00)) GerarIdeNFref();
  g.wCampo(tcStr, QStringLiteral("B21"), QStringLiteral("tpImp"), 1, 1, 1, TipoImpressaoToStr(ide.tpImp),
           QStringLiteral("Formato de Impressão do Documento Auxiliar"));
  g.wCampo(tcStr, QStringLiteral("B22"), QStringLiteral("tpEmis"), 1, 1, 1, TipoEmissaoToStr(ide.tpEmis),
           QStringLiteral("Forma de Emissão do DF-e"));
  g.wCampo(tcInt, QStringLiteral("B23"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV, QStringLiteral("Digito Verificador"));
  g.wCampo(tcStr, QStringLiteral("B24"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(ide.tpAmb),
           QStringLiteral("Identificação do Ambiente"));
  g.wCampo(tcStr, QStringLiteral("B25"), QStringLiteral("finNFe"), 1, 1, 1, FinNFeToStr(ide.finNFe),
           QStringLiteral("Finalidade de emissão da NFe"));
  if (!VersaoAntes(3.00)) {
    g.wCampo(tcStr, QStringLiteral("B25a"), QStringLiteral("indFinal"), 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
             QStringLiteral("Indicador de Operação com Consumidor Final"));
    g.wCampo(tcStr, QStringLiteral("B25b"), QStringLiteral("indPres"), 1, 1, 1, PresencaCompradorToStr(ide.indPres),
             QStringLiteral("Indicador de Presença do Consumidor Final"));
  }
  g.wCampo(tcStr, QStringLiteral("B26"), QStringLiteral("procEmi"), 1, 1, 1, ProcessoEmissaoToStr(ide.procEmi),
           QStringLiteral("Processo de emissão do DF-e"));
  g.wCampo(tcStr, QStringLiteral("B27"), QStringLiteral("verProc"), 1, 20, 1, ide.verProc,
           QStringLiteral("Versão do Processo de emissão do DF-e"));
  // Either value brings in both tags. With a justification and no date, dhCont is written as
  // 1899-12-30 rather than left out.
  if (ide.dhCont.isValid() || !ide.xJust.isEmpty()) {
    const QString descCont = QStringLiteral("Data e Hora de entrada em contingencia");
    if (VersaoAntes(3.00))
      g.wCampo(tcStr, QStringLiteral("B28"), QStringLiteral("dhCont"), 19, 19, 1,
               FormatarDataHoraXML(OuZero(ide.dhCont)), descCont);
    else
      g.wCampo(tcStr, QStringLiteral("B28"), QStringLiteral("dhCont"), 25, 25, 1, DataHoraComFuso(ide.dhCont), descCont);
    g.wCampo(tcStr, QStringLiteral("B29"), QStringLiteral("xJust"), 1, 256, 1, ide.xJust,
             QStringLiteral("Justificativa de entrada em contingencia"));
  }
  if (!VersaoAntes(3.00)) GerarIdeNFref();
  g.wGrupo(QStringLiteral("/ide"));
}

// Each entry of the list becomes one NFref with whichever references it has filled in. An entry
// with none still writes an empty NFref.
void TNFeW::GerarIdeNFref() {
  const pcnNFe::TNFrefCollection& refs = NFe.Ide.NFref;
  for (int i = 0; i < refs.Count(); ++i) {
    const pcnNFe::TNFrefCollectionItem& r = refs[i];
    // The TXT records of the references: B13 to B20j up to 2.00, BA02 to BA20 from 3.10.
    Gerador.wGrupo(QStringLiteral("NFref"), RegistroTXT("B12a", "BA"));
    if (!r.refNFe.isEmpty()) GerarIdeRefNFe(i);
    // The note number serves as the sign that the reference is filled: with nNF 0 the other fields
    // of RefNF are not written.
    if (r.RefNF.nNF > 0) GerarIdeRefNF(i);
    if (r.RefNFP.nNF > 0) GerarIdeRefNFP(i);
    if (!r.refCTe.isEmpty()) GerarIdeRefCTe(i);
    if (!r.RefECF.nCOO.isEmpty()) GerarIdeRefECF(i);
    Gerador.wGrupo(QStringLiteral("/NFref"));
  }
  // All entries are written even above the limit. 500 passes, and 501 or more give a single alert.
  if (refs.Count() > 500)
    Gerador.wAlerta(QStringLiteral("B12a"), QStringLiteral("NFref"), QStringLiteral("Quantidade de Documento Fiscal"),
                    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 500"));
}

void TNFeW::GerarIdeRefNFe(int i) {
  GerarChaveReferenciada(Gerador, QStringLiteral("B13"), QStringLiteral("refNFe"), NFe.Ide.NFref[i].refNFe,
                         QStringLiteral("Chave de acesso das NF-e referenciadas"));
}

void TNFeW::GerarIdeRefNF(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TRefNF& r = NFe.Ide.NFref[i].RefNF;
  g.wGrupo(QStringLiteral("refNF"), RegistroTXT("B14", "BA03"));
  GerarUFAnoMes(g, QStringLiteral("B15"), QStringLiteral("B16"), r.cUF, r.AAMM);
  // Both Ids are B17 because this reference has one field for the document, unlike refNFP, where
  // CNPJ and CPF have separate ones.
  g.wCampoCNPJCPF(QStringLiteral("B17"), QStringLiteral("B17"), r.CNPJ, true, true);
  g.wCampo(tcInt, QStringLiteral("B18"), QStringLiteral("mod"), 2, 2, 1, r.modelo, kDescModelo);
  // Which models are accepted depends on the version of the NF-e that makes the reference.
  if (!ModeloNFRefValido(r.modelo, NFe.infNFe.Versao()))
    g.wAlerta(QStringLiteral("B18"), QStringLiteral("mod"), kDescModelo, QStringLiteral("Modelo de documento inválido"));
  g.wCampo(tcInt, QStringLiteral("B19"), QStringLiteral("serie"), 1, 3, 1, r.serie, kDescSerie);
  g.wCampo(tcInt, QStringLiteral("B20"), QStringLiteral("nNF"), 1, 9, 1, r.nNF, kDescNumero);
  g.wGrupo(QStringLiteral("/refNF"));
}

void TNFeW::GerarIdeRefNFP(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TRefNFP& r = NFe.Ide.NFref[i].RefNFP;
  g.wGrupo(QStringLiteral("refNFP"), RegistroTXT("B20a", "BA10"));
  GerarUFAnoMes(g, QStringLiteral("B20b"), QStringLiteral("B20c"), r.cUF, r.AAMM);
  // The producer's CNPJ or CPF has a TXT record of its own.
  const qsizetype digitos = SomenteNumeros(r.CNPJCPF.trimmed()).size();
  const bool cpf = digitos > 0 && digitos <= 11;
  g.gtAbrirNivel(cpf ? RegistroTXT("B20e", "BA14") : RegistroTXT("B20d", "BA13"));
  g.wCampoCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), r.CNPJCPF, true, true);
  // The level has to be closed before IE is written, or the remaining fields would fall into the
  // record of the CNPJ or CPF.
  g.gtFecharNivel();
  g.wCampo(tcStr, QStringLiteral("B20f"), QStringLiteral("IE"), 1, 14, 1, r.IE, QStringLiteral("Inscrição Estadual"));
  // modelo is text here; 04 becomes 4, and anything that is not a number becomes 0.
  g.wCampo(tcInt, QStringLiteral("B20f"), QStringLiteral("mod"), 2, 2, 1, r.modelo.trimmed().toInt(), kDescModelo);
  g.wCampo(tcInt, QStringLiteral("B20g"), QStringLiteral("serie"), 1, 3, 1, r.serie, kDescSerie);
  g.wCampo(tcInt, QStringLiteral("B20h"), QStringLiteral("nNF"), 1, 9, 1, r.nNF, kDescNumero);
  g.wGrupo(QStringLiteral("/refNFP"));
}

void TNFeW::GerarIdeRefCTe(int i) {
  // From 3.10 the TXT carries a CT-e reference in a BA10 record of its own.
  Gerador.gtAbrirNivel(RegistroTXT("B20i", "BA10"));
  GerarChaveReferenciada(Gerador, QStringLiteral("B20i"), QStringLiteral("refCTe"), NFe.Ide.NFref[i].refCTe,
                         QStringLiteral("Chave de acesso do CT-e referenciado"));
  Gerador.gtFecharNivel();
}

void TNFeW::GerarIdeRefECF(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TRefECF& r = NFe.Ide.NFref[i].RefECF;
  g.wGrupo(QStringLiteral("refECF"), RegistroTXT("B20j", "BA20"));
  g.wCampo(tcStr, QStringLiteral("B20k"), QStringLiteral("mod"), 2, 2, 1, ECFModRefToStr(r.modelo), kDescModelo);
  // nECF and nCOO are stored as text and written as numbers, so text that is not a number becomes
  // 0. The caller only makes sure that nCOO is not empty.
  g.wCampo(tcInt, QStringLiteral("B20l"), QStringLiteral("nECF"), 3, 3, 1, r.nECF.trimmed().toInt(),
           QStringLiteral("Número de ordem seqüencial do ECF"));
  g.wCampo(tcInt, QStringLiteral("B20m"), QStringLiteral("nCOO"), 6, 6, 1, r.nCOO.trimmed().toInt(),
           QStringLiteral("Número do Contador de Ordem de Operação - COO"));
  g.wGrupo(QStringLiteral("/refECF"));
}

void TNFeW::GerarInfNFeSupl() {
  const pcnNFe::TinfNFeSupl& supl = NFe.infNFeSupl;
  // The QR code decides for the whole group: without it urlChave is not written either.
  if (supl.qrCode.isEmpty()) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("infNFeSupl"));
  const QString descQr = QStringLiteral("Texto com o QR-Code impresso no DANFE NFC-e.");
  // A "]]>" inside the text would end the section early: it is reported,
  // and the generator then escapes the whole text instead of keeping it raw.
  if (supl.qrCode.contains(QLatin1String("]]>")))
    g.wAlerta(QStringLiteral("ZX02"), QStringLiteral("qrCode"), descQr, kConteudoInvalido);
  g.wCampo(tcStr, QStringLiteral("ZX02"), QStringLiteral("qrCode"), 100, 600, 1,
           QStringLiteral("<![CDATA[") + supl.qrCode + QStringLiteral("]]>"), descQr, false);
  // The address is escaped here and the last argument is false, as with the QR code above, which
  // leaves the text as passed. Leaving out EscaparXML would put a bare ampersand into the XML.
  if (!VersaoAntes(4.00))
    g.wCampo(tcStr, QStringLiteral("ZX03"), QStringLiteral("urlChave"), 21, 85, 1, EscaparXML(supl.urlChave),
             QStringLiteral("URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"), false);
  g.wGrupo(QStringLiteral("/infNFeSupl"));
}

void TNFeW::GerarAssinatura() {
  TSignature& s = NFe.signature;
  // Counts how many of the three signature values are filled. With one or two, neither of the
  // conditional options writes the group: one asks for all three, the other for none.
  const int preenchidos = int(!s.DigestValue.isEmpty()) + int(!s.SignatureValue.isEmpty()) +
                          int(!s.X509Certificate.isEmpty());
  bool gerar = false;
  switch (Opcoes.GerarTagAssinatura) {
    case taSempre: gerar = true; break;
    case taNunca: gerar = false; break;
    case taSomenteSeAssinada: gerar = preenchidos == 3; break;
    case taSomenteParaNaoAssinada: gerar = preenchidos == 0; break;
  }
  if (!gerar) return;
  // Must name the Id written in infNFe. s refers to the model, so the URI stays there after the
  // call.
  s.URI = QStringLiteral("#NFe") + SomenteNumeros(NFe.infNFe.ID);
  // The signature has a generator of its own and would otherwise ignore the indentation chosen for
  // the document.
  s.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
  s.GerarXML();  // its alerts stay in its own generator
  Gerador.wTexto(s.Gerador.ArquivoFormatoXML);
}

// protNFe of the processed document, its values escaped.
QString TNFeW::ProtocoloNFe() const {
  const TProcNFe& p = NFe.procNFe;
  // Builds one element without going through Gerador, so these values get neither length checks
  // nor alerts.
  auto elemento = [](const char* tag, const QString& valor) {
    const QString nome = QLatin1String(tag);
    return QLatin1Char('<') + nome + QLatin1Char('>') + EscaparXML(valor) + QLatin1String("</") + nome +
           QLatin1Char('>');
  };
  QString dh = FormatarDataHoraXML(OuZero(p.dhRecbto));
  // The offset is added from 3.10 on, while the dates in ide already carry it from 3.00. It is
  // worked out for the same date that was formatted, including the zero date when none is set.
  if (!VersaoAntes(3.10)) dh += TimeZoneStrDaUF(CodigoToUF(NFe.Ide.cUF), OuZero(p.dhRecbto));
  QString r = QStringLiteral("<protNFe ") + NFe.infNFe.VersaoStr() + QStringLiteral("><infProt>") +
              elemento("tpAmb", TipoAmbienteToStr(p.tpAmb)) + elemento("verAplic", p.verAplic) +
              elemento("chNFe", p.chNFe) + elemento("dhRecbto", dh) + elemento("nProt", p.nProt) +
              elemento("digVal", p.digVal) + elemento("cStat", QString::number(p.cStat)) +
              elemento("xMotivo", p.xMotivo);
  // The two tags go together: a text without a code is written with cMsg 0, and a code without a
  // text with an empty xMsg.
  if (p.cMsg > 0 || !p.xMsg.isEmpty()) r += elemento("cMsg", QString::number(p.cMsg)) + elemento("xMsg", p.xMsg);
  return r + QStringLiteral("</infProt></protNFe>");
}
