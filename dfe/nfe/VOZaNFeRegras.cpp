// The authority's rejection rules checked locally on a filled NF-e/NFC-e:
// the document and its parties, the items, the totals and the payments.
// Every applicable rule is evaluated; the messages keep the order of the
// rule tables.
#include "dfe/nfe/VOZaNFeNotasFiscais.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

// Text made only of blanks counts as not informed.
bool Vazio(const QString& s) { return s.trimmed().isEmpty(); }
bool Zero(const QDateTime& d) { return d.isNull(); }
// Zero and negative amounts both count as not informed. Rules that must also catch negative values
// compare with Currency() directly instead.
bool Positivo(Currency v) { return v > Currency(); }

// a - b in days (fractions the time of day).
double Dias(const QDateTime& a, const QDateTime& b) { return double(b.msecsTo(a)) / 86400000.0; }

// The first two digits of a municipality code (0 when they do not form a number).
int PrefixoUF(int cMun) {
  // For example 3550308 gives 35, which callers compare with UFToCodigo of the address's UF.
  bool ok = false;
  const int v = QString::number(cMun).left(2).toInt(&ok);
  return ok ? v : 0;
}

// Drops the time of day, so that dates falling on the same day compare as equal.
QDateTime DiaDe(const QDateTime& d) { return d.date().startOfDay(); }

}  // namespace

// Rebuilds the parts of the access key from the document's fields and compares them with the Id.
// The check digit is left to ChaveAcessoValida, which rule 253 calls.
bool NotaFiscal::ConferirChaveComCampos() const {
  const TNFe& n = fNFe;
  const QString k = QStringLiteral("NFe") + SomenteNumeros(n.infNFe.ID);
  // Positions count from 1 and include the three letters "NFe", so the key's own first digit is at
  // position 4. UF code 35 and a May emission expect "35" at 4, the two-digit year at 6 and "05"
  // at 8.
  auto pos = [&](int de, int qtd) { return k.mid(de - 1, qtd); };
  const QDate d = n.Ide.dEmi.date();
  // The issuer field of the key is always 14 wide, so an 11-digit CPF is padded with three zeros
  // on the left before the comparison.
  QString cnpj = SomenteNumeros(n.Emit.CNPJCPF).rightJustified(14, QLatin1Char('0')).left(14);
  // The emission type enum counts from zero and the key from one, hence the + 1: ordinal 0 is
  // written as digit 1. Reordering that enum would break this comparison.
  return pos(4, 2) == NumeroComZeros(n.Ide.cUF, 2) &&
         pos(6, 2) == NumeroComZeros(d.year(), 4).right(2) && pos(8, 2) == NumeroComZeros(d.month(), 2) &&
         pos(10, 14) == cnpj && pos(24, 2) == NumeroComZeros(n.Ide.modelo, 2) &&
         pos(26, 3) == NumeroComZeros(n.Ide.serie, 3) && pos(29, 9) == NumeroComZeros(n.Ide.nNF, 9) &&
         pos(38, 1) == QString::number(int(n.Ide.tpEmis) + 1) && pos(39, 8) == NumeroComZeros(n.Ide.cNF, 8);
}

// Collects every violated rule in one text instead of stopping at the first, stores it in
// fErroRegrasdeNegocios and returns true only when nothing was collected. The document itself is
// only read.
bool NotaFiscal::ValidarRegrasdeNegocios() {
  using namespace pcnNFe;
  const TNFe& n = fNFe;
  TConfiguracoesNFe& c = Configuracoes();
  // The reference moment lies 300 seconds ahead of the collection's clock, so an emission up to
  // five minutes in the future is accepted. The lateness rules measure from the same T.
  const QDateTime T = fNotas.Agora().addSecs(300);
  const double versao = n.infNFe.Versao();
  const int modelo = n.Ide.modelo;
  // forma is the emission mode configured in the component and tpEmis the one written in the
  // document. The contingency rules below are about the two disagreeing.
  const TpcnTipoEmissao forma = c.Geral().FormaEmissao;
  const TpcnTipoEmissao tpEmis = n.Ide.tpEmis;
  const QString ufEmit = n.Emit.EnderEmit.UF;
  QString erros;
  // The condition is already evaluated when the lambda is called, so one rule firing never skips
  // the next. Each message ends with a line break, and the order of the calls is the order of the
  // text.
  auto regra = [&](bool dispara, const char* msg) {
    if (dispara) erros += QString::fromUtf8(msg) + kCRLF;
  };

  // Table A: every document.
  regra(versao < 3.1, "701-Rejeição: Versão inválida");
  regra(!ConferirChaveComCampos(),
        "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes");
  regra(!CodigoNumericoValido(n.Ide.cNF, n.Ide.nNF), "897-Rejeição: Código numérico em formato inválido ");
  regra(QString::number(n.Emit.EnderEmit.cMun).left(2) != QString::number(c.WebServices().UFCodigo()),
        "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
  regra(n.Ide.dEmi > T, "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
  // Since T is five minutes ahead, the limit falls 30 days less five minutes before the current
  // time.
  regra(Dias(T, n.Ide.dEmi) > 30, "228-Rejeição: Data de Emissão muito atrasada");
  regra(!ChaveAcessoValida(n.infNFe.ID), "253-Rejeição: Digito Verificador da chave de acesso composta inválida");
  regra(!CodigoMunicipioValido(n.Ide.cMunFG), "270-Rejeição: Código Município do Fato Gerador: dígito inválido");
  regra(PrefixoUF(n.Ide.cMunFG) != UFToCodigo(ufEmit),
        "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
  // These two types are accepted only while the component is configured for a contingency; rule
  // 713 below covers the opposite case, a configured SVC with a document of another type.
  const bool contingenciaSVC = tpEmis == teSVCAN || tpEmis == teSVCRS;
  regra((tpEmis == teSCAN || contingenciaSVC) && forma == teNormal,
        "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
  regra(tpEmis != teSCAN && forma == teSCAN, "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN");
  regra((forma == teSVCAN || forma == teSVCRS) && !contingenciaSVC,
        "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
  regra(c.WebServices().Ambiente != n.Ide.tpAmb,
        "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
        "ambiente do Web Service)");
  regra((n.Ide.procEmi == peAvulsaFisco || n.Ide.procEmi == peAvulsaContribuinte) && tpEmis != teNormal,
        "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
  // Rules 556 and 557 are a pair: normal emission must carry neither reason nor contingency date,
  // while the contingency types listed in 557 must carry a reason.
  regra(tpEmis == teNormal && (!n.Ide.xJust.isEmpty() || !Zero(n.Ide.dhCont)),
        "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
  regra((tpEmis == teContingencia || tpEmis == teFSDA || tpEmis == teOffLine) && n.Ide.xJust.isEmpty(),
        "557-A Justificativa de entrada em contingência deve ser informada");
  regra(n.Ide.dhCont > T, "558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
  // The contingency date is optional, so its age is judged only when it is present.
  regra(!Zero(n.Ide.dhCont) && Dias(T, n.Ide.dhCont) > 30,
        "569-Rejeição: Data de entrada em contingência muito atrasada");
  regra(!CNPJouCPFValido(n.Emit.CNPJCPF), "207-Rejeição: CNPJ do emitente inválido");
  regra(!CodigoMunicipioValido(n.Emit.EnderEmit.cMun), "272-Rejeição: Código Município do Emitente: dígito inválido");
  regra(PrefixoUF(n.Emit.EnderEmit.cMun) != UFToCodigo(ufEmit),
        "273-Rejeição: Código Município do Emitente: difere da UF do emitente");
  regra(n.Emit.IE.isEmpty(), "229-Rejeição: IE do emitente não informada");
  regra(!InscricaoEstadualValida(n.Emit.IE, ufEmit), "209-Rejeição: IE do emitente inválida ");
  // Punctuation is removed before the length decides the kind of document: 14 or more digits are
  // checked as CNPJ here, and the CPF check for NF-e comes in table C.
  const QString docDest = SomenteNumeros(n.Dest.CNPJCPF).trimmed();
  regra(docDest.size() >= 14 && !CNPJValido(n.Dest.CNPJCPF), "208-Rejeição: CNPJ do destinatário inválido");
  // Checks shared by the pick-up and delivery places, with the messages passed in. Abroad the code
  // must be 9999999; otherwise the check digit is tested when a municipality name is given, and
  // the UF prefix when both UF and code are present. An empty place triggers none of them.
  auto local = [&](const TLocalNFe& l, const char* m1, const char* m2, const char* m3) {
    regra(l.UF == QLatin1String("EX") && l.cMun != 9999999, m1);
    regra(l.UF != QLatin1String("EX") && !l.xMun.isEmpty() && !CodigoMunicipioValido(l.cMun), m2);
    regra(!l.UF.isEmpty() && l.cMun > 0 && PrefixoUF(l.cMun) != UFToCodigo(l.UF), m3);
  };
  local(n.Retirada,
        "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
        "276-Rejeição: Código Município do Local de Retirada: dígito inválido",
        "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
  local(n.Entrega,
        "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
        "278-Rejeição: Código Município do Local de Entrega: dígito inválido",
        "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega");
  const TTransporta& tr = n.Transp.Transporta;
  const QString docTr = SomenteNumeros(tr.CNPJCPF).trimmed();
  regra(!Vazio(tr.CNPJCPF) && docTr.size() >= 14 && !CNPJValido(tr.CNPJCPF), "542-Rejeição: CNPJ do Transportador inválido");
  regra(!Vazio(tr.CNPJCPF) && docTr.size() <= 11 && !CPFValido(tr.CNPJCPF), "543-Rejeição: CPF do Transportador inválido");
  // A state registration can only be validated against the rules of a UF, so a registration
  // without one is reported separately before rule 544 tries it.
  regra(!Vazio(tr.IE) && Vazio(tr.UF), "559-Rejeição: UF do Transportador não informada");
  regra(!Vazio(tr.IE) && !InscricaoEstadualValida(tr.IE, tr.UF), "544-Rejeição: IE do Transportador inválida");

  // Home delivery relaxes several NFC-e rules: it permits freight and carrier data, but in return
  // demands an address and an identified carrier. For NF-e the same indicator is rejected.
  const bool domicilio = n.Ide.indPres == pcEntregaDomicilio;
  const TveicTransp& vt = n.Transp.veicTransp;
  // One filled field is enough for the vehicle group to count as informed. NFC-e rejects the
  // group, and NF-e 4.00 rejects it in interstate operations.
  const bool veiculo = !Vazio(vt.placa) || !Vazio(vt.UF) || !Vazio(vt.RNTC);
  // Rule 704 moves T back 600 seconds, which leaves a limit five minutes before the current time:
  // at 10:00, T is 10:05 and an emission before 9:55 is late. Off-line contingency is not in the
  // list of types, since such documents are sent after the fact.
  if (modelo == 65) {
    // Table B: NFC-e.
    regra(Dias(T.addSecs(-600), n.Ide.dEmi) > 0 &&
              (tpEmis == teNormal || tpEmis == teSCAN || tpEmis == teSVCAN || tpEmis == teSVCRS),
          "704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
    regra(!Zero(n.Ide.dSaiEnt), "705-Rejeição: NFC-e com data de entrada/saída");
    regra(n.Ide.tpNF == tnEntrada, "706-Rejeição: NFC-e para operação de entrada");
    regra(n.Ide.idDest != doInterna, "707-NFC-e para operação interestadual ou com o exterior");
    regra(n.Ide.tpImp != tiNFCe && n.Ide.tpImp != tiMsgEletronica, "709-Rejeição: NFC-e com formato de DANFE inválido");
    regra(tpEmis == teOffLine && ufEmit == QLatin1String("SP"), "712-Rejeição: NF-e com contingência off-line");
    regra(tpEmis == teSCAN, "782-Rejeição: NFC-e não é autorizada pelo SCAN");
    regra(contingenciaSVC, "783-Rejeição: NFC-e não é autorizada pela SVC");
    regra(n.Ide.finNFe != fnNormal, "715-Rejeição: Rejeição: NFC-e com finalidade inválida");
    regra(n.Ide.indFinal == cfNao, "716-Rejeição: NFC-e em operação não destinada a consumidor final");
    regra(n.Ide.indPres != pcPresencial && !domicilio, "717-Rejeição: NFC-e em operação não presencial");
    regra(domicilio && ufEmit == QLatin1String("XX"), "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
    regra(n.Ide.NFref.Count() > 0, "708-Rejeição: NFC-e não pode referenciar documento fiscal");
    regra(!Vazio(n.Emit.IEST), "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
    // The address may be in either place: the delivery group or the recipient's own address
    // satisfies the rule.
    regra(domicilio && Vazio(n.Entrega.xLgr) && Vazio(n.Dest.EnderDest.xLgr),
          "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
    regra(n.Dest.indIEDest != inNaoContribuinte, "789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
    regra(!Vazio(n.Dest.IE), "729-Rejeição: NFC-e com informação da IE do destinatário");
    regra(!Vazio(n.Dest.ISUF), "730-Rejeição: NFC-e com Inscrição Suframa");
    regra(n.Transp.modFrete != mfSemFrete && !domicilio, "753-Rejeição: NFC-e com Frete");
    regra(!domicilio && (!Vazio(tr.CNPJCPF) || !Vazio(tr.xNome) || !Vazio(tr.IE) || !Vazio(tr.xEnder) ||
                         !Vazio(tr.xMun) || !Vazio(tr.UF)),
          "754-Rejeição: NFC-e com dados do Transportador");
    regra(domicilio && (Vazio(tr.CNPJCPF) || Vazio(tr.xNome)),
          "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
    const TretTransp& rt = n.Transp.retTransp;
    // Amounts, CFOP and municipality are tested together, because a single filled field already
    // makes the retention group present.
    regra(Positivo(rt.vServ) || Positivo(rt.vBCRet) || Positivo(rt.pICMSRet) || Positivo(rt.vICMSRet) ||
              !Vazio(rt.CFOP) || rt.cMunFG > 0,
          "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
    regra(veiculo, "756-Rejeição: NFC-e com dados do veículo de Transporte");
    regra(n.Transp.Reboque.Count() > 0, "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
    regra(!Vazio(n.Transp.vagao), "758-Rejeição: NFC-e com dados do Vagão de Transporte");
    regra(!Vazio(n.Transp.balsa), "759-Rejeição: NFC-e com dados da Balsa de Transporte");
    const TFat& f = n.Cobr.Fat;
    regra(!Vazio(f.nFat) || Positivo(f.vOrig) || Positivo(f.vDesc) || Positivo(f.vLiq) || n.Cobr.Dup.Count() > 0,
          "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
    regra(n.pag.Count() == 0, "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
    // The three purchase fields are joined after trimming, so the rule fires if at least one holds
    // more than blanks.
    regra(!(n.compra.xNEmp.trimmed() + n.compra.xPed.trimmed() + n.compra.xCont.trimmed()).isEmpty(),
          "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
    regra(!Vazio(n.cana.safra) || !Vazio(n.cana.ref) || n.cana.fordia.Count() > 0 || n.cana.deduc.Count() > 0,
          "763-Rejeição: NFC-e com dados de aquisição de Cana");
  } else if (modelo == 55) {
    // Table C: NF-e.
    regra(Dias(n.Ide.dSaiEnt, T) > 30 && !Zero(n.Ide.dSaiEnt), "504-Rejeição: Data de Entrada/Saída posterior ao permitido");
    // The exit date is optional in NF-e, so each rule on it first makes sure it is present. Its
    // window is 30 days to either side of T, and it may not come before the emission.
    regra(!Zero(n.Ide.dSaiEnt) && Dias(T, n.Ide.dSaiEnt) > 30, "505-Rejeição: Data de Entrada/Saída anterior ao permitido");
    regra(!Zero(n.Ide.dSaiEnt) && n.Ide.dSaiEnt < n.Ide.dEmi, "506-Rejeição: Data de Saída menor que a Data de Emissão");
    regra(n.Ide.tpImp == tiNFCe || n.Ide.tpImp == tiMsgEletronica, "710-Rejeição: NF-e com formato de DANFE inválido");
    regra(tpEmis == teOffLine, "711-Rejeição: NF-e com contingência off-line");
    const bool complementar = n.Ide.finNFe == fnComplementar;
    const int refs = n.Ide.NFref.Count();
    // The complementary document must reference exactly one other: none gives 254, two or more
    // give 255, and only the single case goes on to the comparison below.
    regra(complementar && refs == 0, "254-Rejeição: NF-e complementar não possui NF referenciada");
    regra(complementar && refs > 1, "255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
    // Guards the access to NFref[0], which needs an element, and makes the issuer comparison
    // unambiguous.
    if (complementar && refs == 1) {
      const TNFrefCollectionItem& r = n.Ide.NFref[0];
      // A reference can be of either kind, so only the one that is filled is compared with the
      // issuer. An empty document number, or a zero note number in the next rule, leaves that kind
      // out.
      regra((!r.RefNF.CNPJ.isEmpty() && r.RefNF.CNPJ != n.Emit.CNPJCPF) ||
                (!r.RefNFP.CNPJCPF.isEmpty() && r.RefNFP.CNPJCPF != n.Emit.CNPJCPF),
            "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
      const int uf = UFToCodigo(ufEmit);
      regra((r.RefNF.nNF > 0 && r.RefNF.cUF != uf) || (r.RefNFP.nNF > 0 && r.RefNFP.cUF != uf),
            "678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
    }
    regra(n.Ide.finNFe == fnDevolucao && refs == 0, "321-Rejeição: NF-e devolução não possui NF referenciada");
    regra(domicilio, "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
    regra(!docDest.isEmpty() && docDest.size() <= 11 && !CPFValido(n.Dest.CNPJCPF),
          "237-Rejeição: CPF do destinatário inválido");
    regra(n.Ide.idDest == doInterestadual && Vazio(n.Dest.CNPJCPF),
          "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
    regra(n.Ide.idDest == doInterna && !Vazio(n.Dest.idEstrangeiro) && n.Ide.indFinal != cfConsumidorFinal,
          "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
    regra(Vazio(n.Dest.xNome), "724-Rejeição: NF-e sem o nome do destinatário");
    regra(Vazio(n.Dest.EnderDest.xLgr), "726-Rejeição: NF-e sem a informação de endereço do destinatário");
    const QString ufDest = n.Dest.EnderDest.UF;
    // A foreign recipient's address (UF "EX") must carry the municipality code for abroad.
    regra(ufDest == QLatin1String("EX") && n.Dest.EnderDest.cMun != 9999999,
          "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
    regra(n.Ide.idDest == doExterior && ufDest != QLatin1String("EX"),
          "727-Rejeição: Operação com Exterior e UF diferente de EX");
    regra(n.Ide.idDest == doInterestadual && ufDest == QLatin1String("EX"),
          "771-Rejeição: Operação Interestadual e UF de destino com EX");
    // Presence decides this one: a buyer from another UF served in person is still an internal
    // operation, so only the other presence indicators are rejected.
    regra(n.Ide.idDest == doInterna && ufDest != ufEmit && n.Ide.indPres != pcPresencial,
          "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
    regra(n.Ide.idDest == doExterior && n.Dest.indIEDest != inNaoContribuinte,
          "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
    // The payment group depends on the layout: forbidden below 4.00 and required from 4.00 on, so
    // rules 768 and 769 can never fire together.
    regra(versao < 4 && n.pag.Count() > 0, "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
    regra(versao >= 4 && n.pag.Count() == 0, "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");
    if (versao >= 4) {
      regra(n.Ide.indPres == pcPresencialForaEstabelecimento && refs == 0,
            "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
            "referenciada");
      regra(n.Ide.idDest == doInterestadual && (veiculo || n.Transp.Reboque.Count() > 0),
            "868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados");
      // Invoice and instalments are checked only for normal and complementary documents.
      if (n.Ide.finNFe == fnNormal || complementar) {
        const TFat& f = n.Cobr.Fat;
        regra(f.vOrig < f.vDesc, "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
        // The comparison is exact: an original value of 500.00 with a discount of 20.00 needs a
        // net value of 480.00. Without an invoice group the values are zero and the rule holds.
        regra(f.vLiq != f.vOrig - f.vDesc,
              "896-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");
        Currency soma;
        // The first instalment is compared with the emission date and each later one with its
        // predecessor, so the due dates may repeat but not go back.
        QDateTime anterior = n.Ide.dEmi;
        for (int i = 0; i < n.Cobr.Dup.Count(); ++i) {
          const TDupCollectionItem& d = n.Cobr.Dup[i];
          soma += d.vDup;
          regra(d.nDup.isEmpty(), "857-Rejeição: Número da parcela inválido ou não informado");
          // The emission is cut to its day, so an instalment due on the emission day is accepted
          // whatever the hour of emission.
          regra(Zero(d.dVenc) || d.dVenc < DiaDe(n.Ide.dEmi),
                "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
          regra(Zero(d.dVenc) || DiaDe(d.dVenc) < DiaDe(anterior),
                "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da "
                "parcela anterior");
          anterior = d.dVenc;
        }
        // Fires when the instalments fall short of the net value. For 480.00, instalments of
        // 160.00, 160.00 and 150.00 add up to 470.00 and are rejected. A document without
        // instalments is not tested.
        regra(n.Cobr.Dup.Count() > 0 && ((Positivo(f.vLiq) && f.vLiq > soma) || soma < f.vOrig - f.vDesc),
              "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
      }
    }
  }

  // Table D: the parties authorised to download the XML.
  for (int i = 0; i < n.autXML.Count(); ++i) {
    const QString& doc = n.autXML[i].CNPJCPF;
    // The number of digits selects the check, with 11 as the border, so each entry goes through
    // exactly one of the two validations.
    const qsizetype digitos = SomenteNumeros(doc).trimmed().size();
    regra(digitos <= 11 && !CPFValido(doc), "325-Rejeição: CPF autorizado para download inválido");
    regra(digitos > 11 && !CNPJValido(doc), "323-Rejeição: CNPJ autorizado para download inválido");
  }

  // Items.
  struct {
    // Sums of the items, compared field by field with the declared totals after the loop. Only
    // items that take part in the document's total are added.
    Currency vTotTrib, vBC, vICMS, vICMSDeson, vBCST, vICMSST, vFrete, vSeg, vDesc, vOutro, vII, vIPI, vPIS,
        vCOFINS, vBCISSQN, vFCP, vFCPST, vFCPSTRet, vIPIDevol, vProd;
  } s;
  // These flags are raised by a single item and hold for the whole document. They are read after
  // the loop: by the total formula, by rule 610 and by rule 772.
  bool faturamentoDireto = false, importacao = false, combustivel = false;
  const bool v4 = versao >= 4;
  for (int i = 0; i < n.Det.Count(); ++i) {
    const TDetCollectionItem& d = n.Det[i];
    const TProd& p = d.Prod;
    const TImposto& im = d.Imposto;
    // Item messages end in "[nItem: " and this suffix supplies the number and the closing bracket,
    // so a text passed to item() has to keep that open ending.
    const QString fim = QString::number(p.nItem) + QLatin1Char(']');
    auto item = [&](bool dispara, const char* msg) {
      if (dispara) erros += QString::fromUtf8(msg) + fim + kCRLF;
    };
    const QString ncm = p.NCM.trimmed();
    // "00" is the accepted short code; every other NCM needs at least 8 characters.
    item(ncm != QLatin1String("00") && ncm.size() < 8, "777-Rejeição: Obrigatória a informação do NCM completo [nItem: ");
    if (modelo == 65) {
      // Whole codes only: "510" is not a CFOP of the list.
      static const QStringList kCFOPs = QStringLiteral("5101,5102,5103,5104,5115,5405,5656,5667,5933").split(QLatin1Char(','));
      item(!kCFOPs.contains(SomenteNumeros(p.CFOP)), "725-Rejeição: NFC-e com CFOP inválido [nItem: ");
      item(p.IndTot == itNaoSomaTotalNFe, "774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ");
      item(!p.veicProd.chassi.isEmpty(), "736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ");
      item(p.med.Count() > 0, "737-Rejeição: NFC-e com grupo de Medicamentos [nItem: ");
      item(p.arma.Count() > 0, "738-Rejeição: NFC-e com grupo de Armamentos [nItem: ");
      item(!p.nRECOPI.isEmpty(), "348-Rejeição: NFC-e com grupo RECOPI [nItem: ");
      item(im.ICMS.CST == cst50, "766-Rejeição: NFC-e com CST 50-Suspensão [nItem: ");
      item(im.ICMS.CST == cst51, "740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ");
      item(im.ICMS.CST == cstPart10 || im.ICMS.CST == cstPart90, "741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ");
      const TIPI& ipi = im.IPI;
      // Compared with zero rather than through Positivo, so a negative IPI amount also counts as a
      // filled group.
      item(!ipi.cEnq.isEmpty() || ipi.vBC != Currency() || ipi.qUnid != Currency() || ipi.vUnid != Currency() ||
               ipi.pIPI != Currency() || ipi.vIPI != Currency(),
           "742-Rejeição: NFC-e com grupo do IPI [nItem: ");
      // An import CFOP, one beginning with 3, triggers the rule even when all the import tax
      // amounts are zero.
      item(Positivo(im.II.vBc) || Positivo(im.II.vDespAdu) || Positivo(im.II.vII) || Positivo(im.II.vIOF) ||
               p.CFOP.startsWith(QLatin1Char('3')),
           "743-Rejeição: NFC-e com grupo do II [nItem: ");
      item(Positivo(im.PISST.vBc) || Positivo(im.PISST.pPis) || Positivo(im.PISST.qBCProd) ||
               Positivo(im.PISST.vAliqProd) || Positivo(im.PISST.vPIS),
           "746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ");
      item(Positivo(im.COFINSST.vBC) || Positivo(im.COFINSST.pCOFINS) || Positivo(im.COFINSST.qBCProd) ||
               Positivo(im.COFINSST.vAliqProd) || Positivo(im.COFINSST.vCOFINS),
           "749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ");
    }
    // Decides by product code whether the fuel percentages, the starting value and the KG unit are
    // required or, for other products, whether the percentages are forbidden.
    const bool glp = p.comb.cProdANP == 210203001;
    if (modelo == 55 && v4)
      item(glp && !Positivo(p.comb.vPart),
           "856-Rejeição: Campo valor de partida não preenchido para produto GLP [nItem: ");
    const TpcnCSTIcms cst = im.ICMS.CST;
    // For these tax situations the tax must follow from base and rate: a base of 1000.00 at 18
    // percent expects 180.00. The comparison receives 0.01 to absorb rounding, and is made only
    // for documents of normal purpose.
    item((cst == cst00 || cst == cst10 || cst == cst20 || cst == cst70) && n.Ide.finNFe == fnNormal &&
             CompararValores(im.ICMS.vICMS.ToDouble(), im.ICMS.vBC.ToDouble() * im.ICMS.pICMS.ToDouble() / 100,
                             0.01) != 0,
         "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ");
    item(im.ICMS.motDesICMS == mdiSuframa && n.Dest.ISUF.isEmpty(),
         "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: ");
    const TISSQN& iss = im.ISSQN;
    // One filled field of the service tax group is enough to require the issuer's municipal
    // registration.
    item(n.Emit.IM.isEmpty() && (Positivo(iss.vBC) || Positivo(iss.vAliq) || Positivo(iss.vISSQN) ||
                                 iss.cMunFG > 0 || !iss.cListServ.isEmpty()),
         "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: ");
    item(iss.cMunFG > 0 && !CodigoMunicipioValido(iss.cMunFG),
         "287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ");
    if (v4) {
      // An empty code and the literal "SEM GTIN" both mean that there is no code to validate. They
      // part ways at rule 889, which rejects the empty field but accepts the explicit literal.
      const bool semGtin = Vazio(p.cEAN) || p.cEAN == QLatin1String("SEM GTIN");
      const bool semGtinTrib = Vazio(p.cEANTrib) || p.cEANTrib == QLatin1String("SEM GTIN");
      if (!semGtin) {
        item(!GTINValido(p.cEAN), "611-Rejeição: GTIN (cEAN) inválido [nItem: ");
        item(!PrefixoGTINValido(p.cEAN), "882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ");
        // Together with rule 886 this keeps the two codes in step: either both the commercial and
        // the taxable unit have a GTIN, or neither has.
        item(semGtinTrib, "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: ");
      }
      if (!semGtinTrib) {
        item(!GTINValido(p.cEANTrib), "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ");
        item(!PrefixoGTINValido(p.cEANTrib),
             "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: ");
        item(semGtin, "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: ");
      }
      item(Vazio(p.cEAN), "889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ");
      item(p.indEscala == ieNaoRelevante && p.CNPJFab.isEmpty(),
           "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante [nItem: ");
      item(!p.CNPJFab.isEmpty() && !CNPJValido(p.CNPJFab), "489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ");
      item(glp && p.uTrib.toUpper() != QLatin1String("KG"),
           "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: ");
      // Fuel consumed in a UF other than the issuer's lifts rule 772 for the whole document. The
      // first such item settles it, so later items are not looked at.
      if (!combustivel && !p.comb.UFcons.isEmpty() && p.comb.UFcons != ufEmit) combustivel = true;
      // Each batch of the item is checked by itself, so the same message can appear more than once
      // for one item.
      for (int r = 0; r < p.rastro.Count(); ++r) {
        const TRastroCollectionItem& ra = p.rastro[r];
        item(ra.dFab > n.Ide.dEmi, "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ");
        item(ra.dVal < ra.dFab, "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ");
      }
      for (int m = 0; m < p.med.Count(); ++m)
        item(!p.med[m].cProdANVISA.isEmpty() && p.rastro.Count() == 0,
             "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: ");
      item(!glp && (Positivo(p.comb.pGLP) || Positivo(p.comb.pGNn) || Positivo(p.comb.pGNi)),
           "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de GLP "
           "[nItem: ");
      // The three shares must add up to exactly 100: 60, 30 and 10 pass, while 60, 30 and 9.99 are
      // rejected.
      item(glp && p.comb.pGLP + p.comb.pGNn + p.comb.pGNi != Currency(100),
           "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 [nItem: ");
    }
    // Both flags are set before the continue below, so an item left out of the totals still marks
    // the document as direct billing or import.
    if (p.veicProd.tpOP == toFaturamentoDireto) faturamentoDireto = true;
    if (p.CFOP.startsWith(QLatin1Char('3'))) importacao = true;
    // An item that does not take part in the total is skipped for all the sums, its freight,
    // discount and taxes included.
    if (p.IndTot != itSomaTotalNFe) continue;
    s.vTotTrib += im.vTotTrib;
    s.vBC += im.ICMS.vBC;
    s.vICMS += im.ICMS.vICMS;
    s.vICMSDeson += im.ICMS.vICMSDeson;
    s.vBCST += im.ICMS.vBCST;
    s.vICMSST += im.ICMS.vICMSST;
    s.vFrete += p.vFrete;
    s.vSeg += p.vSeg;
    s.vDesc += p.vDesc;
    s.vOutro += p.vOutro;
    s.vII += im.II.vII;
    s.vIPI += im.IPI.vIPI;
    s.vPIS += im.PIS.vPIS;
    s.vCOFINS += im.COFINS.vCOFINS;
    s.vBCISSQN += iss.vBC;
    s.vFCP += im.ICMS.vFCP;
    s.vFCPST += im.ICMS.vFCPST;
    s.vFCPSTRet += im.ICMS.vFCPSTRet;
    s.vIPIDevol += d.vIPIDevol;
    // Items with NCM "00" are kept out of the product sum, because the services enter the
    // document's value through the ISSQN base. Adjustment documents add them anyway.
    if (p.NCM != QLatin1String("00") || n.Ide.finNFe == fnAjuste) s.vProd += p.vProd;
  }

  // Totals.
  const TICMSTot& t = n.Total.ICMSTot;
  // Has to come after the item loop, which is what decides the fuel exemption. A transfer to the
  // issuer's own document number is also exempt.
  regra(!combustivel && n.Ide.idDest == doInterestadual && n.Dest.EnderDest.UF == ufEmit &&
            n.Dest.CNPJCPF != n.Emit.CNPJCPF,
        "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
  // The totals are compared without tolerance: three items with a base of 33.33 add up to 99.99,
  // and a declared 100.00 is rejected.
  regra(s.vBC != t.vBC, "531-Rejeição: Total da BC ICMS difere do somatório dos itens");
  regra(s.vICMS != t.vICMS, "532-Rejeição: Total do ICMS difere do somatório dos itens");
  regra(s.vICMSDeson != t.vICMSDeson, "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens");
  regra(s.vBCST != t.vBCST, "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens");
  regra(s.vICMSST != t.vST, "534-Rejeição: Total do ICMS-ST difere do somatório dos itens");
  regra(s.vProd != t.vProd, "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens");
  regra(s.vFrete != t.vFrete, "535-Rejeição: Total do Frete difere do somatório dos itens");
  regra(s.vSeg != t.vSeg, "536-Rejeição: Total do Seguro difere do somatório dos itens");
  regra(s.vDesc != t.vDesc, "537-Rejeição: Total do Desconto difere do somatório dos itens");
  regra(s.vII != t.vII, "601-Rejeição: Total do II difere do somatório dos itens");
  regra(s.vIPI != t.vIPI, "538-Rejeição: Total do IPI difere do somatório dos itens");
  regra(s.vPIS != t.vPIS, "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS");
  regra(s.vCOFINS != t.vCOFINS, "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS");
  regra(s.vOutro != t.vOutro, "604-Rejeição: Total do vOutro difere do somatório dos itens");
  regra(s.vFCP != t.vFCP, "861-Rejeição: Total do FCP difere do somatório dos itens");
  // These three totals are compared for NF-e only.
  if (modelo == 55) {
    regra(s.vFCPST != t.vFCPST, "862-Rejeição: Total do FCP ST difere do somatório dos itens");
    regra(s.vFCPSTRet != t.vFCPSTRet,
          "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens");
    regra(s.vIPIDevol != t.vIPIDevol, "863-Rejeição: Total do IPI devolvido difere do somatório dos itens");
  }
  // Direct billing leaves ICMS-ST, FCP-ST and returned IPI out of the expected value; the other
  // documents include them. Discount and relieved ICMS are subtracted in both forms.
  const Currency V = faturamentoDireto
                         ? s.vProd + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + s.vBCISSQN - (s.vDesc + s.vICMSDeson)
                         : s.vProd + s.vICMSST + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + s.vBCISSQN +
                               s.vFCPST + s.vIPIDevol - (s.vDesc + s.vICMSDeson);
  // Two values are accepted, with and without the relieved ICMS subtracted. Products 1000.00,
  // freight 50.00, discount 30.00 and relief 20.00 make V 1000.00, so a total of 1000.00 or
  // 1020.00 passes. One import item turns the rule off for the document.
  regra(!importacao && t.vNF != V && t.vNF != V + s.vICMSDeson,
        "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
  regra(s.vTotTrib != t.vTotTrib, "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");

  // Payments.
  Currency P;
  // Gross sum of the payments; change is a separate field of the group and has not been subtracted
  // yet.
  for (int i = 0; i < n.pag.Count(); ++i) P += n.pag[i].vPag;
  if (modelo == 65 && !v4) {
    // Before 4.00 the payments may differ from the total by up to 1.00 in either direction: a note
    // of 100.00 passes with 99.00 and fails with 98.99.
    const Currency dif = t.vNF - P;
    regra((dif < Currency() ? -dif : dif) > Currency(1),
          "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
  } else if (v4) {
    if (n.Ide.finNFe == fnNormal || n.Ide.finNFe == fnComplementar) {
      if (modelo == 65) {
        bool semPagamento = false;
        // A single payment marked as "no payment" is enough to reject a 4.00 consumer note.
        for (int i = 0; i < n.pag.Count(); ++i) semPagamento = semPagamento || n.pag[i].tPag == fpSemPagamento;
        regra(semPagamento, "899-Rejeição: Informado incorretamente o campo meio de pagamento");
        regra(t.vNF > P, "865-Rejeição: Total dos pagamentos menor que o total da nota");
      }
      // Paying more than the total requires change. A note of 87.50 paid with 100.00 must state
      // 12.50: a missing change gives 866, and another amount gives 869.
      regra(n.pag.vTroco == Currency() && t.vNF < P,
            "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota");
      regra(Positivo(n.pag.vTroco) && t.vNF != P - n.pag.vTroco, "869-Rejeição: Valor do troco incorreto");
    } else if (n.Ide.finNFe == fnDevolucao) {
      // A return document involves no payment, so each entry has to say so; the message is
      // repeated for each one that does not.
      for (int i = 0; i < n.pag.Count(); ++i)
        regra(n.pag[i].tPag != fpSemPagamento,
              "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
    }
  }

  if (!erros.isEmpty())
    erros = QStringLiteral("Erro(s) nas Regras de negócios da nota: ") + QString::number(n.Ide.nNF) + kCRLF + erros;
  // Stored on success too, so an empty text replaces the messages of an earlier validation of the
  // same document.
  fErroRegrasdeNegocios = erros;
  return erros.isEmpty();
}
