/*
 * Turns a TCFeCanc into the cancellation XML by feeding its fields to a TGerador, group by group,
 * in document order. GerarXml starts the text afresh and stores the chosen mode, which the private
 * writers read through Completo(), so they depend on being called from there. In the request mode
 * the same outer groups are opened and closed, but with few or no fields inside. A bad value does
 * not stop the writing: it adds an alert to Gerador.ListaDeAlertas, and the result of GerarXml is
 * whether that list is empty.
 */
#include "sat/pcnCFeCancW.h"

#include "dfe/pcnAuxiliar.h"
#include "sat/pcnCFeW.h"
#include "voza/base/VOZaUtil.h"

using pcnCFeW::kConteudoInvalido;

namespace {

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Two decimals with a point, whatever the locale: 0.08 gives "0.08" and 0.1 gives "0.10".
QString VersaoParaTexto(double Versao) { return QString::number(Versao, 'f', 2); }

}  // namespace

// Keeps a reference to the model and copies nothing, so the model must outlive the writer, and
// changes made to it before GerarXml are seen.
TCFeCancW::TCFeCancW(TCFeCanc& AOwner) : CFeCanc(AOwner) {
  Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

// Built from the digits of the document's own ID, not from the cancelled key. While the ID is
// empty, as in a request, the name is just "-can-cfe.xml".
QString TCFeCancW::ObterNomeArquivo() const {
  return SomenteNumeros(CFeCanc.infCFe.ID) + QStringLiteral("-can-cfe.xml");
}

bool TCFeCancW::GerarXml(bool AApenasTagsAplicacao) {
  // Has to be stored before any group is written, because Completo() reads the member, not the
  // parameter.
  ApenasTagsAplicacao = AApenasTagsAplicacao;
  Gerador.LayoutArquivoTXT.clear();
  Gerador.ArquivoFormatoXML = kDeclaracao;
  if (Gerador.Opcoes.IdentarXML) Gerador.ArquivoFormatoXML += QStringLiteral("\r\n");

  Gerador.wGrupo(QStringLiteral("CFeCanc"));
  // The opening tag is put together as text because its attributes depend on the mode: the request
  // has chCanc alone, the complete document has versao, Id and chCanc. The closing call further
  // down therefore names the bare "/infCFe".
  QString infCFe = QStringLiteral("infCFe");
  if (Completo()) {
    infCFe += QStringLiteral(" versao=\"%1\"").arg(VersaoParaTexto(CFeCanc.infCFe.versao));
    infCFe += QStringLiteral(" Id=\"%1\"").arg(pcnCFeW::EscaparAtributo(pcnCFeW::IdDoDocumento(CFeCanc.infCFe.ID)));
  }
  // Written in both modes, since it names the CF-e to cancel. The value goes straight into the tag
  // text, so without the escaping a quote in it would end the attribute early.
  infCFe += QStringLiteral(" chCanc=\"%1\"").arg(pcnCFeW::EscaparAtributo(CFeCanc.infCFe.chCanc));
  Gerador.wGrupo(infCFe);

  if (Completo()) {
    Gerador.wCampo(tcDatCFe, QStringLiteral("A07"), QStringLiteral("dEmi"), 10, 10, 0, QVariant(CFeCanc.infCFe.dEmi()),
                   QStringLiteral("Data de emissão"));
    Gerador.wCampo(tcHorCFe, QStringLiteral("A08"), QStringLiteral("hEmi"), 8, 8, 0, QVariant(CFeCanc.infCFe.hEmi()),
                   QStringLiteral("Hora de emissão"));
  }
  GerarIde();
  GerarEmit();
  GerarDest();
  GerarTotal();
  GerarInfAdic();
  Gerador.wGrupo(QStringLiteral("/infCFe"));

  // Comes after infCFe is closed and before CFeCanc is, so the signature becomes a sibling of
  // infCFe and not part of its content.
  pcnCFeW::GerarAssinatura(Gerador, CFeCanc.signature, CFeCanc.infCFe.ID, Opcoes.GerarTagAssinatura);
  Gerador.wGrupo(QStringLiteral("/CFeCanc"));
  // False still leaves the whole document in ArquivoFormatoXML; the caller decides what to do with
  // the alerts.
  return Gerador.ListaDeAlertas.isEmpty();
}

// The request carries just the CNPJ, signAC and numeroCaixa; the identification fields around them
// belong to the complete document. The calls follow the order of the tags, so a new field has to
// be placed where its tag belongs.
void TCFeCancW::GerarIde() {
  const pcnCFeCanc::Tide& ide = CFeCanc.ide;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
  if (Completo()) {
    const QString descUF = QStringLiteral("Código do UF (Unidade da Federação)");
    g.wCampo(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF, descUF);
    // The length check of wCampo cannot tell a real state code from another two-digit number,
    // hence this extra test. The field is already written by then; the alert is added beside it.
    if (!CodigoUFValido(ide.cUF)) g.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), descUF, kConteudoInvalido);
    // Brought to exactly six digits: 42 becomes 000042, and 1234567 keeps its last six, 234567.
    g.wCampo(tcStr, QStringLiteral("B03"), QStringLiteral("cNF"), 6, 6, 1, IntToStrComZeros(ide.cNF, 6),
             QStringLiteral("Número da Nota Fiscal Eletrônica"));
    g.wCampo(tcInt, QStringLiteral("B04"), QStringLiteral("mod"), 2, 2, 1, ide.modelo, QStringLiteral("Modelo"));
    g.wCampo(tcInt, QStringLiteral("B05"), QStringLiteral("nserieSAT"), 9, 9, 1, ide.nserieSAT,
             QStringLiteral("Série do Documento Fiscal"));
    // Passed as zero-filled text to meet the fixed width of six: 139 goes in as 000139.
    g.wCampo(tcInt, QStringLiteral("B06"), QStringLiteral("nCFe"), 6, 6, 1, QVariant(IntToStrComZeros(ide.nCFe, 6)),
             QStringLiteral("Número do Cupom Fiscal Eletronico"));
    g.wCampo(tcDatCFe, QStringLiteral("B07"), QStringLiteral("dEmi"), 10, 10, 1, QVariant(ide.dEmi()),
             QStringLiteral("Data de emissão"));
    g.wCampo(tcHorCFe, QStringLiteral("B08"), QStringLiteral("hEmi"), 8, 8, 0, QVariant(ide.hEmi()),
             QStringLiteral("Hora de emissão"));
    g.wCampo(tcInt, QStringLiteral("B09"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV, QStringLiteral("Digito Verificador"));
  }
  g.wCampoCNPJCPF(QStringLiteral("B10"), QStringLiteral("B10"), ide.CNPJ, true, true);
  // Written in both modes. Minimum and maximum are equal, so a signature of any length other than
  // 344 raises an alert.
  g.wCampo(tcStr, QStringLiteral("B11"), QStringLiteral("signAC"), 344, 344, 1, ide.signAC,
           QStringLiteral("Assinatura do Aplicativo Comercial"));
  if (Completo())
    g.wCampo(tcStr, QStringLiteral("B12"), QStringLiteral("assinaturaQRCODE"), 441, 441, 1, ide.assinaturaQRCODE,
             QStringLiteral("Assinatura Digital para uso em QRCODE"));
  g.wCampo(tcInt, QStringLiteral("B13"), QStringLiteral("numeroCaixa"), 3, 3, 1, ide.numeroCaixa,
           QStringLiteral("Número do Caixa ao qual o SAT está conectado"));
  g.wGrupo(QStringLiteral("/ide"));
}

// In the request the emit group is opened and closed with nothing in it.
void TCFeCancW::GerarEmit() {
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
  if (Completo()) {
    const pcnCFeCanc::TEmit& emitente = CFeCanc.Emit;
    const pcnCFeCanc::TenderEmit& end = emitente.EnderEmit;
    g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), emitente.CNPJ, true, true);
    g.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 1, emitente.xNome,
             QStringLiteral("Razão Social ou Nome"));
    g.wCampo(tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, emitente.xFant,
             QStringLiteral("Razão Social ou Nome"));
    g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
    g.wCampo(tcStr, QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, 1, end.xLgr, QStringLiteral("Logradouro"));
    g.wCampo(tcStr, QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, 1, AjustarNumeroEndereco(true, end.nro),
             QStringLiteral("Número"));
    g.wCampo(tcStr, QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, end.xCpl,
             QStringLiteral("Complemento (Endereço)"));
    g.wCampo(tcStr, QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, 1, end.xBairro, QStringLiteral("Bairro"));
    g.wCampo(tcStr, QStringLiteral("C10"), QStringLiteral("xMun"), 2, 60, 1, end.xMun,
             QStringLiteral("Nome do Município"));
    g.wCampo(tcInt, QStringLiteral("C11"), QStringLiteral("CEP"), 8, 8, 1, end.CEP, QStringLiteral("CEP"));
    g.wGrupo(QStringLiteral("/enderEmit"));
    // The state registration is reduced to its digits and filled with blanks on the right up to 12
    // characters: ten digits get two blanks. A longer number is not cut here.
    QString ie = SomenteNumeros(emitente.IE).trimmed();
    if (ie.size() < 12) ie = CompletarDireita(ie, 12, QLatin1Char(' '));
    g.wCampo(tcStrOrig, QStringLiteral("C12"), QStringLiteral("IE"), 2, 14, 1, ie, QStringLiteral("Inscrição Estadual"));
    g.wCampo(tcStr, QStringLiteral("C13"), QStringLiteral("IM"), 1, 15, 0, emitente.IM, QStringLiteral("Inscrição Municipal"));
  }
  g.wGrupo(QStringLiteral("/emit"));
}

void TCFeCancW::GerarDest() {
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
  // The recipient goes into the complete document and, in a request, just for layouts before 0.07.
  // The version is a double, so the small margin keeps a 0.07 stored a hair too low from counting
  // as older: 0.06 passes the test, 0.07 does not.
  if (Completo() || CFeCanc.infCFe.versao < 0.07 - 1e-9)
    g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), CFeCanc.Dest.CNPJCPF, false, true);
  g.wGrupo(QStringLiteral("/dest"));
}

void TCFeCancW::GerarTotal() {
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
  if (Completo())
    g.wCampo(tcDe2, QStringLiteral("W11"), QStringLiteral("vCFe"), 1, 15, 1, CFeCanc.Total.vCFe,
             QStringLiteral("Valor Total do CF-e"));
  g.wGrupo(QStringLiteral("/total"));
}

// Without notes the group is left out altogether, unlike dest and total, which are written even
// when empty. A request whose model has notes gets the group but none of the notes.
void TCFeCancW::GerarInfAdic() {
  const pcnCFeCanc::TobsFiscoCollection& notas = CFeCanc.InfAdic.obsFisco;
  if (notas.Count() == 0) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
  if (Completo()) {
    // One alert for the whole list; the notes beyond the tenth are still written.
    if (notas.Count() > 10)
      g.wAlerta(QStringLiteral("Z03"), QStringLiteral("obsFisco"), QStringLiteral("Observações de interesse do fisco"),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    // The layout changes just the field code handed to the generator; the obsFisco tag is the same
    // in both. The margin serves the same purpose as the one in GerarDest.
    const QString idNota = CFeCanc.infCFe.versao >= 0.08 - 1e-9 ? QStringLiteral("ZA02") : QStringLiteral("Z04");
    for (int i = 0; i < notas.Count(); ++i) {
      const QString campo = notas[i].xCampo.trimmed();
      g.wGrupo(QStringLiteral("obsFisco xCampo=\"%1\"").arg(pcnCFeW::EscaparAtributo(campo)), idNota);
      // xCampo is an attribute and does not pass through wCampo, so its length is checked by hand,
      // after trimming: 20 characters are accepted, 21 raise the alert, and a name made of blanks
      // counts as empty.
      if (campo.size() > 20)
        g.wAlerta(QStringLiteral("Z04"), QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                  QStringLiteral("Tamanho maior que o máximo permitido"));
      else if (campo.isEmpty())
        g.wAlerta(QStringLiteral("Z04"), QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                  QStringLiteral("Nenhum valor informado"));
      g.wCampo(tcStr, QStringLiteral("Z05"), QStringLiteral("xTexto"), 1, 60, 1, notas[i].xTexto,
               QStringLiteral("Conteúdo do Campo"));
      g.wGrupo(QStringLiteral("/obsFisco"));
    }
  }
  g.wGrupo(QStringLiteral("/infAdic"));
}
