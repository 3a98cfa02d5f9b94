/*
 * Imports NF-e notes from a TXT file, turning each one into a stored movement. Importar cuts the
 * file into blocks of one note and hands each to ImportarNota, which parses it, looks for its key
 * among the movements, fills the record held by fMoviBlo and saves it. Filling the record also
 * creates the nature, AIDF, people and products that are not registered yet. One savepoint covers
 * the file and another each note, so a refused note is undone alone while an exception undoes the
 * whole file. Savepoints open no transaction: one must be open before Importar is called.
 */
#include "documents/uImportarNFe.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "dfe/nfe/pcnConversaoNFe.h"
#include "dfe/nfe/pcnNFe.h"
#include "dfe/nfe/pcnNFeRTXT.h"
#include "dfe/pcnConversao.h"
#include "documents/uBloAidfs.h"
#include "documents/uBloMovimentacao.h"
#include "documents/uBloNatOp.h"
#include "registers/uBloPessoas.h"
#include "registers/uBloProdutos.h"
#include "voza/base/Exception.h"

#include <QtCore/QDate>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>

namespace {

// The two names must differ, because the note's savepoint is set while the file's is still needed,
// and setting a savepoint under a name in use replaces the older one.
const QString kPontoArquivoTxt = QStringLiteral("importar_nfe_txt");
const QString kPontoNotaTxt = QStringLiteral("importar_nfe_txt_nota");
// Put at the head of each block, so that the reader gets every note as a file of its own.
const QString kCabecalhoNotaTxt = QStringLiteral("NOTA FISCAL|1|");

// The progress window of the file, closed on every way out.
struct TProgressoTxt {
  explicit TProgressoTxt(int maximo) {
    MostrarProgresso(QStringLiteral("Importação de NFe em formato TXT"), QStringLiteral("Importando notas..."), QString(),
                     maximo);
  }
  // Runs during unwinding too, so a note that raises does not leave the window on the screen.
  ~TProgressoTxt() { FecharProgresso(); }
  // A copy would close the window a second time.
  TProgressoTxt(const TProgressoTxt&) = delete;
  TProgressoTxt& operator=(const TProgressoTxt&) = delete;
};

// A savepoint's name cannot be a bound parameter, so it is joined to the command as text; pass
// only the fixed names above. A failure raises, since going on without the savepoint would leave
// nothing to roll back to.
void PontoTxt(QSqlDatabase c, const QString& comando, const QString& ponto) {
  QSqlQuery q(c);
  if (!q.exec(comando + ponto)) throw Exception(TextoDoErro(q.lastError()));
}

// Rolls back to the savepoint; a session that lost it has rolled back already.
void DesfazerTxt(QSqlDatabase c, const QString& ponto) {
  // This runs while an error or a refusal is being reported; an exception leaving here would take
  // its place.
  try {
    PontoTxt(c, QStringLiteral("ROLLBACK TO SAVEPOINT "), ponto);
  } catch (...) {
  }
}

// Leaves the bare key of an identifier written with a prefix such as "NFe". A text without digits
// gives an empty string, which the callers take as no key.
QString SoDigitosTxt(const QString& texto) {
  QString r;
  for (const QChar ch : texto)
    if (ch.isDigit()) r += ch;
  return r;
}

// "F" for an 11-character CPF, "J" otherwise.
QString TipoPessoaTxt(const QString& cpfCnpj) { return cpfCnpj.size() == 11 ? QStringLiteral("F") : QStringLiteral("J"); }

// As a number the postal code loses its leading zeros, and they are put back here: 1310100 becomes
// "01310100". Zero or less means none was given.
QString CepTxt(int cep) { return cep > 0 ? QStringLiteral("%1").arg(cep, 8, 10, QLatin1Char('0')) : QString(); }

// Spaces around the number are accepted, but empty text, "12a" or a value too large for an int
// gives the default.
int InteiroTxt(const QString& texto, int padrao) {
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  return ok ? v : padrao;
}

// Goes through the setters of all the roles so that a new person starts with none of them. Callers
// must run it before setting the person's own role, or that role would be wiped.
void TodosPapeisNao(TPessoaDto& p) {
  for (auto set : {&TPessoaDto::SetTpcliente, &TPessoaDto::SetTpfornecedor, &TPessoaDto::SetTptransportador,
                   &TPessoaDto::SetTpfuncionario, &TPessoaDto::SetTpvendedor, &TPessoaDto::SetTpcredenciada,
                   &TPessoaDto::SetTpbeneficiario, &TPessoaDto::SetTpfinanceira})
    (p.*set)(QStringLiteral("N"));
  p.SetStatus(QStringLiteral("A"));
}

}  // namespace

// The units a product created by the import may carry. The entries are in capitals, so a unit has
// to be put in capitals before it is looked up here.
const QStringList& UnidadesImportacaoNFe() {
  static const QStringList u{
      QStringLiteral("AM"),  QStringLiteral("BD"),  QStringLiteral("BJ"),  QStringLiteral("BR"),  QStringLiteral("BIS"),
      QStringLiteral("BL"),  QStringLiteral("BOB"), QStringLiteral("BOM"), QStringLiteral("CTE"), QStringLiteral("CT"),
      QStringLiteral("CJ"),  QStringLiteral("CM"),  QStringLiteral("CM2"), QStringLiteral("CX"),  QStringLiteral("DZ"),
      QStringLiteral("EMB"), QStringLiteral("FD"),  QStringLiteral("FL"),  QStringLiteral("FR"),  QStringLiteral("GL"),
      QStringLiteral("GF"),  QStringLiteral("G"),   QStringLiteral("JG"),  QStringLiteral("KG"),  QStringLiteral("KIT"),
      QStringLiteral("LT"),  QStringLiteral("L"),   QStringLiteral("M"),   QStringLiteral("M2"),  QStringLiteral("M3"),
      QStringLiteral("MIL"), QStringLiteral("ML"),  QStringLiteral("MWH"), QStringLiteral("PCT"), QStringLiteral("PAL"),
      QStringLiteral("PAR"), QStringLiteral("PC"),  QStringLiteral("PT"),  QStringLiteral("K"),   QStringLiteral("RES"),
      QStringLiteral("RO"),  QStringLiteral("SC"),  QStringLiteral("SCL"), QStringLiteral("TB"),  QStringLiteral("TNQ"),
      QStringLiteral("TON"), QStringLiteral("TBO"), QStringLiteral("UN"),  QStringLiteral("VAS"), QStringLiteral("VD")};
  return u;
}

// Carries the values out of ObterAidf by copy, so that they outlive the record they were read
// from.
struct TImportarNFe::TAidfNota {
  int IdAidf = 0;
  QString Especie;
  QString Aidf;
};

// A single movement object serves all the notes of a file, which is why ImportarNota clears it
// before filling it.
TImportarNFe::TImportarNFe(QSqlDatabase aConector)
    : fConector(aConector), fMoviBlo(std::make_unique<TMovimentacaoBlo>(aConector)) {}

TImportarNFe::~TImportarNFe() = default;

void TImportarNFe::Clear() { fMoviBlo->Clear(); }

// A missing or unloadable file comes back as HasError with a message, while a failure raised
// during the work is thrown again as an Exception with the method's name in front. Value true
// means that the file was gone through, not that every note in it was saved.
TReturnBoolean TImportarNFe::Importar(const QString& arquivo) {
  TReturnBoolean r;
  r.HasError = true;
  r.Value = false;
  const QFileInfo info(arquivo);
  if (!info.exists() || !info.isFile()) {
    r.Mensage = QStringLiteral("Arquivo não encontrado");
    return r;
  }
  // The extension is compared in capitals, so "notas.txt" and "notas.TXT" both pass. Any other
  // leaves with HasError and an empty message.
  if (QStringLiteral(".") + info.suffix().toUpper() != QLatin1String(".TXT")) return r;

  // Tells the handler whether the savepoint was reached; an error while the file was still loading
  // has nothing to undo.
  bool comPonto = false;
  try {
    TNFe carga;
    TNFeRTXT leitor(carga);
    if (!leitor.CarregarArquivo(arquivo)) {
      r.Mensage = QStringLiteral("Arquivo não encontrado");
      return r;
    }
    // The lines are moved out of the reader, which is not used again; the notes are parsed later,
    // block by block.
    QStringList linhas = std::move(leitor.ConteudoArquivo);
    // The file's own heading goes, because each block gets a new one; a file without it is
    // accepted as well.
    if (!linhas.isEmpty() && linhas.first().contains(QLatin1String("NOTA FISCAL"))) linhas.removeFirst();

    PontoTxt(fConector, QStringLiteral("SAVEPOINT "), kPontoArquivoTxt);
    comPonto = true;
    TProgressoTxt progresso(int(linhas.size()));
    QString mensagem = QStringLiteral("Notas importadas:");
    qsizetype proxima = 0;
    while (proxima < linhas.size()) {
      QStringList bloco{kCabecalhoNotaTxt};
      // The first line is taken without a test, so a block is never empty and the outer loop
      // always moves on, even if the file does not begin with "A|". Lines A, B, C, A, B give one
      // block of three and one of two, each after its heading.
      do {
        bloco << linhas[proxima++];
        AvancarProgresso();
      } while (proxima < linhas.size() && !linhas[proxima].startsWith(QLatin1String("A|")));
      const TReturnBoolean nota = ImportarNota(bloco);
      // Only saved notes are listed. One that is unreadable, already imported or refused adds no
      // line, and the next block is still tried.
      if (nota.Value) mensagem += QStringLiteral("\r\n") + nota.Mensage;
    }
    r.HasError = false;
    r.Value = true;
    r.Mensage = mensagem;
    return r;
  } catch (const std::exception& e) {
    // The file is one unit: none of its notes stays for a later commit.
    if (comPonto) DesfazerTxt(fConector, kPontoArquivoTxt);
    throw Exception(QStringLiteral("TImportarNFe.Importar ") + MensagemDe(e));
  }
}

// Value is true only for a saved note. HasError marks one that could not be read or is already
// stored, and a refused save gives both as false. Exceptions from the filling or saving are not
// caught here: they reach Importar, which undoes the file.
TReturnBoolean TImportarNFe::ImportarNota(const QStringList& Linhas) {
  TReturnBoolean r;
  r.HasError = true;
  r.Value = false;
  TNFe nfe;
  {
    TNFeRTXT leitor(nfe);
    leitor.ConteudoArquivo = Linhas;
    if (!leitor.LerTxt()) {
      r.Mensage = QStringLiteral("O conteúdo do arquivo não pode ser lido.");
      return r;
    }
    // Caught here so that a note with a bad structure is refused alone instead of ending the
    // import.
    try {
      leitor.ConferirEstrutura();
    } catch (const std::exception& e) {
      r.Mensage = MensagemDe(e);
      return r;
    }
  }
  const QString chave = SoDigitosTxt(nfe.infNFe.ID);
  // A note without a key cannot be recognised as imported before, so it skips this search.
  if (!chave.isEmpty()) {
    QSqlQuery q(fConector);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE chaveNFe = ? "
                                           "ORDER BY idMovimentacao LIMIT 1"),
                         {chave});
    if (q.next()) {
      r.Mensage = QStringLiteral("A nota %1 já foi importada. ID: %2").arg(nfe.Ide.nNF).arg(q.value(0).toLongLong());
      return r;
    }
  }

  // Set before the filling, because PreencherNota already writes registers and CFOP links. The
  // name is reused, so each note's savepoint replaces that of the note before.
  PontoTxt(fConector, QStringLiteral("SAVEPOINT "), kPontoNotaTxt);
  Clear();
  PreencherNota(nfe);
  const TReturnBoolean gravado = fMoviBlo->Gravar();
  TMovimentacao& m = fMoviBlo->Registro();
  if (gravado.HasError || !gravado.Value) {
    // What the refused save wrote, and the registers created for it, go too.
    DesfazerTxt(fConector, kPontoNotaTxt);
    // A refusal is not reported as an error: the note is back at its savepoint and the session can
    // take the next one.
    r.HasError = false;
    r.Value = false;
    r.Mensage = gravado.Mensage;
    return r;
  }
  // The note keeps the key it was issued with.
  if (m.ChaveNfe != chave) {
    QSqlQuery q(fConector);
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE movimentacao SET chaveNFe = ? WHERE idMovimentacao = ?"),
                         {chave, qlonglong(m.IdMovimentacao)});
    m.ChaveNfe = chave;
  }
  r.HasError = false;
  r.Value = true;
  r.Mensage = QStringLiteral("Nota %1 (ID: %2)").arg(nfe.Ide.nNF).arg(m.IdMovimentacao);
  return r;
}

void TImportarNFe::PreencherNota(const TNFe& nfe) {
  TMovimentacao& m = fMoviBlo->Registro();
  const bool saida = nfe.Ide.tpNF == tnSaida;
  // The registers come first, because the movement refers to them by id. Each call returns the
  // existing record's id or creates the record, which is why ImportarNota sets its savepoint
  // before coming here.
  const int idNatOp = ObterNatureza(nfe);
  const TAidfNota aidf = ObterAidf(nfe);
  const int idPessoa = ObterPessoa(nfe);
  const bool comTransportador = !nfe.Transp.Transporta.CNPJCPF.isEmpty();
  const int idTransportador = comTransportador ? ObterTransportador(nfe) : 0;

  m.StMov = QStringLiteral("M");
  m.TpNota = QStringLiteral("NFe");
  m.ModoMov = saida ? QStringLiteral("S") : QStringLiteral("E");
  m.DtMovimentacao = nfe.Ide.dSaiEnt.date();
  // The exit time falls back on the time within the exit date, and the emission time below prefers
  // this one to its own date's. With an exit hour of 14:30 and an emission date at 00:00, both
  // times become 14:30.
  const QDateTime horaSaida = nfe.Ide.hSaiEnt.isValid() ? nfe.Ide.hSaiEnt : nfe.Ide.dSaiEnt;
  m.HrMovimentacao = horaSaida.time();
  m.DtEmissao = nfe.Ide.dEmi.date();
  m.HrEmissao = horaSaida.isValid() ? horaSaida.time() : nfe.Ide.dEmi.time();
  m.TpEmissao = TipoEmissaoToStr(nfe.Ide.tpEmis);
  m.NumNf = nfe.Ide.nNF;
  m.IdNatOp = idNatOp;
  m.IdAidf = aidf.IdAidf;
  m.Especie = aidf.Especie;
  m.Aidf = aidf.Aidf;
  m.Serie = QString::number(nfe.Ide.serie);
  // Tells the company's own notes from those of others by the emitter. Both numbers go through the
  // same cleaning, so that a difference in formatting does not decide.
  m.DocProprio = RemoverCaracteresEspeciais(nfe.Emit.CNPJCPF, true) == RemoverCaracteresEspeciais(Empresa.CNPJ, true)
                     ? QStringLiteral("S")
                     : QStringLiteral("N");
  m.ChaveNfe = SoDigitosTxt(nfe.infNFe.ID);

  // The person's data are read back from the register through the id, not copied from the file.
  // For someone registered before, the movement gets the registered name and address, even where
  // the file says otherwise.
  TPessoaDto pessoa(fConector);
  pessoa.SetIdpessoa(idPessoa);
  m.IdPessoa = pessoa.Idpessoa();
  m.CpfCnpj = pessoa.Cpfcnpj();
  m.Rgie = pessoa.Rgie();
  m.NomePessoa = pessoa.Razaosocial();
  m.Codcidade = pessoa.Codcidade();
  m.Cidade = pessoa.Cidade();
  m.CodPais = pessoa.Codpais();
  m.Uf = pessoa.Uf();
  m.Bairro = pessoa.Bairro();
  m.Logradouro = pessoa.Logradouro();
  m.Numero = pessoa.Numero();
  m.Complemento = pessoa.Complemento();
  m.Cep = pessoa.Cep();
  m.Telefone = pessoa.Tel();
  m.Emial = pessoa.Email();

  if (comTransportador) {
    const auto& t = nfe.Transp;
    m.IdTransportador = idTransportador;
    m.ModFrete = modFreteToStr(t.modFrete).toInt();
    m.EnderecoTransp = t.Transporta.xEnder;
    m.CidadeTransp = t.Transporta.xMun;
    m.UfTransp = t.Transporta.UF;
    m.PlacaveicTransp = t.veicTransp.placa;
    m.UfVeicTrans = t.veicTransp.UF;
    m.RNTC = t.veicTransp.RNTC;
  }
  // The movement has room for one set of volume data, so the first group of the file is the one
  // kept.
  if (nfe.Transp.Vol.Count() > 0) {
    const auto& v = nfe.Transp.Vol[0];
    m.QtdeVolumes = v.qVol;
    m.EspecieVolumes = v.esp;
    m.MarcaVolumes = v.marca;
    m.NumeracaoVolumes = v.nVol;
    m.PesoLiquido = v.pesoL;
    m.PesoBruto = v.pesoB;
  }

  for (int i = 0; i < nfe.Ide.NFref.Count(); ++i) {
    const auto& ref = nfe.Ide.NFref[i];
    auto n = std::make_unique<TNotasReferenciadas>();
    // The first kind that is filled decides: an electronic key goes before a coupon, and a coupon
    // before a paper note's number. With none of them, Tipo keeps its initial value.
    if (!ref.refNFe.isEmpty())
      n->Tipo = TTipoNFRef::nfrNFe;
    else if (ref.RefECF.modelo != ECFModRefVazio)
      n->Tipo = TTipoNFRef::nfrCupom;
    else if (ref.RefNF.nNF > 0)
      n->Tipo = TTipoNFRef::nfrNF;
    n->CUF = ref.RefNF.cUF;
    n->CNPJ = ref.RefNF.CNPJ;
    // A paper note keeps its own model; a coupon's is the ordinal of its ECF model.
    n->Modelo = n->Tipo == TTipoNFRef::nfrCupom ? int(ref.RefECF.modelo) : ref.RefNF.modelo;
    n->Serie = ref.RefNF.serie;
    n->NNF = ref.RefNF.nNF;
    n->RefNFe = ref.refNFe;
    // An unreadable register number becomes 1, and an unreadable coupon number becomes 0.
    n->NECF = InteiroTxt(ref.RefECF.nECF, 1);
    n->NCOO = InteiroTxt(ref.RefECF.nCOO, 0);
    // The list takes ownership; n is empty after this line.
    m.LstNFRef.Add(std::move(n));
  }

  for (int i = 0; i < nfe.Det.Count(); ++i) {
    const auto& d = nfe.Det[i];
    const auto& p = d.Prod;
    const auto& imp = d.Imposto;
    // Done for each item, since the items of one note may carry different CFOPs.
    VincularCfop(idNatOp, p.CFOP);
    const std::int64_t idProduto = ObterProduto(nfe, i);
    auto it = std::make_unique<TItemMovimentacaoDto>();
    // Counted from zero, unlike the item number in ObterProduto's error message, which counts from
    // one.
    it->IdItem = i;
    it->IdProduto = idProduto;
    it->Nome = p.xProd;
    it->CodCfop = p.CFOP;
    // Unit, quantity and price are the taxable ones and must stay together. Two boxes of twelve
    // may come as 24 units at 2.00, and the subtotal of 48.00 is the file's own, not worked out
    // here.
    it->Un = p.uTrib;
    it->Qtde = p.qTrib;
    it->ValUn = Currency::FromDoubleHalfEven(p.vUnTrib);
    it->Subtotal = p.vProd;
    it->ValFrete = p.vFrete;
    it->ValSeguro = p.vSeg;
    it->ValDesconto = p.vDesc;
    it->ValOutrasDespesas = p.vOutro;
    // Only the first declaration of an item, and its first addition, are used. The addition goes
    // to the item but the declaration goes to the movement, so with several imported items the
    // last one's declaration remains.
    if (p.DI.Count() > 0) {
      const auto& di = p.DI[0];
      if (di.adi.Count() > 0) {
        it->nAdicao = di.adi[0].nAdicao;
        it->nSeqAdic = di.adi[0].nSeqAdi;
        it->cFabricante = di.adi[0].cFabricante;
      }
      m.nDI = di.nDi;
      m.dDI = di.dDi.date();
      m.xLocDesemb = di.xLocDesemb;
      m.UFDesemb = di.UFDesemb;
      m.dDesemb = di.dDesemb.date();
      m.tpViaTransp = TipoViaTranspToStr(di.tpViaTransp);
      m.vAFRMM = di.vAFRMM;
      m.tpIntermedio = TipoIntermedioToStr(di.tpIntermedio);
    }
    const auto& v = p.veicProd;
    // The chassis tells a vehicle from other goods; without one these fields keep their initial
    // values. Numbers that come as text and cannot be read become 0, except the fuel type, which
    // becomes 2.
    if (!v.chassi.isEmpty()) {
      it->VeicTpOperacao = tpOPToStr(v.tpOP).toInt();
      it->VeicChassi = v.chassi;
      it->VeicCodCor = v.cCor;
      it->VeicDesccor = v.xCor;
      it->VeicPotencia = InteiroTxt(v.pot, 0);
      it->VeicCilindrada = InteiroTxt(v.Cilin, 0);
      it->VeicNumSerie = v.nSerie;
      it->VeicTpCombustivel = InteiroTxt(v.tpComb, 2);
      it->VeicNumMotor = v.nMotor;
      it->VeicCmt = Currency(InteiroTxt(v.CMT, 0));
      it->VeicDistEntreEixos = Currency(InteiroTxt(v.dist, 0));
      it->VeicAnoModelo = v.anoMod;
      it->VeicAnoFabricacao = v.anoFab;
      it->VeicTpPintura = v.tpPint;
      it->VeicTpVeiculo = v.tpVeic;
      it->VeicEspecieVeiculo = v.espVeic;
      it->VeicCodMarcaModelo = InteiroTxt(v.cMod, 0);
      it->VeicCorDenatran = InteiroTxt(v.cCorDENATRAN, 0);
      it->VeicLotacao = v.lota;
    }
    // A note carries either a CSOSN, used by issuers under Simples Nacional, or a CST. With a
    // CSOSN the rate and value stored are those of the credit it allows. Both codes are stored
    // with three characters, so CST "00" becomes "000" and CSOSN "101" stays as it is.
    if (imp.ICMS.CSOSN != csosnVazio) {
      it->CstIcms = CSOSNIcmsToStr(imp.ICMS.CSOSN).rightJustified(3, QLatin1Char('0'));
      it->PIcms = imp.ICMS.pCredSN;
      it->VIcms = imp.ICMS.vCredICMSSN;
    } else {
      it->CstIcms = CSTIcmsToStr(imp.ICMS.CST).rightJustified(3, QLatin1Char('0'));
      it->PIcms = imp.ICMS.pICMS;
      it->VIcms = imp.ICMS.vICMS;
    }
    it->Orig = OrigemMercadoriaToStr(imp.ICMS.orig).toInt();
    it->PRedicms = imp.ICMS.pRedBC;
    it->BcIcms = imp.ICMS.vBC;
    it->PAgrIcmsSt = imp.ICMS.pMVAST;
    it->PRedicmsSt = imp.ICMS.pRedBCST;
    it->BcIcmsSt = imp.ICMS.vBCST;
    it->PIcmsSt = imp.ICMS.pICMSST;
    it->VIcmsSt = imp.ICMS.vICMSST;
    it->PFCPUFDest = imp.ICMSUFDest.pFCPUFDest;
    it->PICMSUFDest = imp.ICMSUFDest.pICMSUFDest;
    // The IPI, PIS and COFINS codes are filled up to two characters, not three as for ICMS.
    it->CstIpi = CstIpiToStr(imp.IPI.CST).rightJustified(2, QLatin1Char('0'));
    it->BcIpi = imp.IPI.vBC;
    it->PIpi = imp.IPI.pIPI;
    it->VIpi = imp.IPI.vIPI;
    it->bcII = imp.II.vBc;
    it->vDespAdu = imp.II.vDespAdu;
    it->vII = imp.II.vII;
    it->vIOF = imp.II.vIOF;
    it->CstPis = CstPisToStr(imp.PIS.CST).rightJustified(2, QLatin1Char('0'));
    it->BcPis = imp.PIS.vBC;
    it->PPis = imp.PIS.pPIS;
    it->VPis = imp.PIS.vPIS;
    it->CstCofins = CstCofinsToStr(imp.COFINS.CST).rightJustified(2, QLatin1Char('0'));
    it->BcCofins = imp.COFINS.vBC;
    it->PCofins = imp.COFINS.pCOFINS;
    it->VCofins = imp.COFINS.vCOFINS;
    it->InfAdicionais = d.infAdProd;
    m.Itens.Add(std::move(it));
  }

  // The totals are the ones stated in the file, not sums of the items above, so the movement keeps
  // the amounts the note was issued with.
  const auto& t = nfe.Total.ICMSTot;
  m.TotalBruto = t.vProd;
  m.ValDesconto = t.vDesc;
  m.ValOutrasDespesas = t.vOutro;
  m.ValFrete = t.vFrete;
  m.ValSeguro = t.vSeg;
  m.BcIcms = t.vBC;
  m.ValIcms = t.vICMS;
  m.BcIcmsSt = t.vBCST;
  m.ValIcmsSt = t.vST;
  m.ValPis = t.vPIS;
  m.ValCofins = t.vCOFINS;
  m.ValIpi = t.vIPI;
  m.ValII = t.vII;
  m.TotalLiquido = t.vNF;

  // The mode comes from the same test as ModoMov in the record, and the two must keep agreeing.
  fMoviBlo->SetModo(saida ? TModoMov::mmSaida : TModoMov::mmEntrada);
  fMoviBlo->SetTipo(TTipoNota::tnNFe);
  // The purpose read from the file is the one stored: a return stays a return.
  fMoviBlo->SetFinNFe(FinNFeToStr(nfe.Ide.finNFe).toInt());
}

// Looks for the nature by the description in the note and creates it when there is none. A new one
// takes its direction from this note.
int TImportarNFe::ObterNatureza(const TNFe& nfe) {
  TNatOpBlo blo(fConector);
  if (std::shared_ptr<TNatOpDto> achada = blo.SelectByDescricao(nfe.Ide.natOp)) return achada->IdNatOp;
  blo.Clear();
  TNatOpDto& n = *blo.Registro();
  n.Descricao = nfe.Ide.natOp;
  n.AlteraProduto = QStringLiteral("S");
  n.Tipo = nfe.Ide.tpNF == tnSaida ? QStringLiteral("S") : QStringLiteral("E");
  blo.Gravar();
  // n refers to the record inside blo, so the id is read from it after the save.
  return n.IdNatOp;
}

// Returns the AIDF registered for NF-e, or creates one that starts from this note's series and
// number.
TImportarNFe::TAidfNota TImportarNFe::ObterAidf(const TNFe& nfe) {
  TAidfsBlo blo(fConector);
  TAidfNota r;
  if (std::unique_ptr<TAidfDto> achada = blo.SelectByAidf(QStringLiteral("NFe"))) {
    r.IdAidf = achada->IdAidf;
    r.Especie = achada->Especie;
    r.Aidf = achada->Aidf;
    return r;
  }
  blo.Clear();
  TAidfDto& a = *blo.Registro();
  const QDate hoje = QDate::currentDate();
  a.Aidf = QStringLiteral("NFE");
  a.Especie = QStringLiteral("NFE");
  a.DtInicio = QDate(hoje.year(), 1, 1);
  // Ten years ahead, to the end of that year: created during 2026, it runs from 1 January 2026 to
  // 31 December 2036.
  a.DtFim = QDate(hoje.addMonths(120).year(), 12, 31);
  a.NumInicial = 1;
  a.NumFinal = 999999;
  a.Serie = QString::number(nfe.Ide.serie);
  a.UltimoNumero = nfe.Ide.nNF;
  blo.Gravar();
  r.IdAidf = a.IdAidf;
  r.Especie = a.Especie;
  r.Aidf = a.Aidf;
  return r;
}

// Finds the note's recipient by CPF or CNPJ, or registers it from the file's data.
int TImportarNFe::ObterPessoa(const TNFe& nfe) {
  TPessoasBlo blo(fConector);
  // Owns the record that blo works on and frees it on every return, also when the save raises; blo
  // must not be used after this goes.
  const std::unique_ptr<TPessoaDto> dono(blo.Registro());
  const auto& d = nfe.Dest;
  if (TPessoaDto* achada = blo.SelectByCpfCnpj(d.CNPJCPF)) return achada->Idpessoa();
  TPessoaDto& p = *blo.Registro();
  p.Clear();
  TodosPapeisNao(p);
  p.SetRazaosocial(d.xNome);
  p.SetNomefantasia(d.xNome);
  p.SetCpfcnpj(d.CNPJCPF);
  p.SetRgie(d.IE);
  p.SetIm(d.IM);
  p.SetCodpais(QString::number(d.EnderDest.cPais));
  // A city code of zero means that the file had none, so the field is left as Clear made it.
  if (d.EnderDest.cMun > 0) p.SetCodcidade(QString::number(d.EnderDest.cMun));
  p.SetUf(d.EnderDest.UF);
  p.SetCidade(d.EnderDest.xMun);
  p.SetBairro(d.EnderDest.xBairro);
  p.SetLogradouro(d.EnderDest.xLgr);
  p.SetNumero(d.EnderDest.nro);
  p.SetComplemento(d.EnderDest.xCpl);
  p.SetCep(CepTxt(d.EnderDest.CEP));
  p.SetTel(d.EnderDest.fone);
  p.SetEmail(d.Email);
  p.SetTipo(TipoPessoaTxt(d.CNPJCPF));
  if (nfe.Ide.tpNF == tnSaida)
    p.SetTpcliente(QStringLiteral("S"));
  else
    p.SetTpfornecedor(QStringLiteral("S"));
  blo.Gravar();
  return p.Idpessoa();
}

int TImportarNFe::ObterTransportador(const TNFe& nfe) {
  TPessoasBlo blo(fConector);
  const std::unique_ptr<TPessoaDto> dono(blo.Registro());
  const auto& t = nfe.Transp;
  // A carrier already registered is returned as it is: the plate and RNTC of this note go to the
  // movement, not to the register.
  if (TPessoaDto* achada = blo.SelectByCpfCnpj(t.Transporta.CNPJCPF)) return achada->Idpessoa();
  TPessoaDto& p = *blo.Registro();
  p.Clear();
  TodosPapeisNao(p);
  p.SetTptransportador(QStringLiteral("S"));
  p.SetRazaosocial(t.Transporta.xNome);
  p.SetNomefantasia(t.Transporta.xNome);
  p.SetCpfcnpj(t.Transporta.CNPJCPF);
  p.SetRgie(t.Transporta.IE);
  p.SetPlacaveiculo(t.veicTransp.placa);
  p.SetUfveiculo(t.veicTransp.UF);
  p.SetRntc(t.veicTransp.RNTC);
  p.SetTipo(TipoPessoaTxt(t.Transporta.CNPJCPF));
  blo.Gravar();
  return p.Idpessoa();
}

// Uses the product code of the file as the product's id in the register, creating the product when
// that id is free.
std::int64_t TImportarNFe::ObterProduto(const TNFe& nfe, int indiceItem) {
  const auto& d = nfe.Det[indiceItem];
  const auto& p = d.Prod;
  bool ok = false;
  // "00123" is taken as 123, while "ABC" or a negative number raises. ImportarNota does not catch
  // this, so one such item undoes the import of the whole file.
  const qlonglong id = p.cProd.trimmed().toLongLong(&ok);
  if (!ok || id < 0)
    throw Exception(QStringLiteral("O código do produto \"%1\" do item %2 não é um número.").arg(p.cProd).arg(indiceItem + 1));
  TProdutosBlo blo(fConector);
  // A product already registered keeps its name, price and taxes; nothing of the file is written
  // to it.
  if (blo.SelectById(id)) return id;
  blo.Clear();
  TProdutoDto& n = blo.dto();
  {
    QSqlQuery q(fConector);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT MIN(idgrupoProduto) FROM grupo_produtos"));
    // MIN over an empty table still returns a row, holding null, which reads as group 0.
    n.idgrupoProduto = q.next() ? q.value(0).toInt() : 0;
  }
  const QDate hoje = QDate::currentDate();
  // Keeping the file's code as the id lets the next item with that code find this product.
  n.ID = id;
  n.status = QStringLiteral("A");
  n.ncm = p.NCM;
  n.cest = p.CEST;
  n.dtCadastro = hoje;
  n.dtAtualizacao = hoje;
  n.nome = p.xProd;
  // The list is searched in capitals but the unit is stored as written: "cx" stays "cx", while a
  // unit not listed, such as "ROLO", becomes "UN".
  n.un = UnidadesImportacaoNFe().contains(p.uCom.toUpper()) ? p.uCom : QStringLiteral("UN");
  n.Manufatura = QStringLiteral("T");
  n.IAT = QStringLiteral("A");
  n.cargaBalanca = QStringLiteral("N");
  n.valVenda = Currency::FromDoubleHalfEven(p.vUnCom);
  n.automatico = QStringLiteral("N");
  const auto& imp = d.Imposto;
  const QString cstIcms = CSTIcmsToStr(imp.ICMS.CST);
  const QString cstIpi = CstIpiToStr(imp.IPI.CST);
  const QString cstPis = CstPisToStr(imp.PIS.CST);
  const QString cstCofins = CstCofinsToStr(imp.COFINS.CST);
  // The exit columns for an exit note, the entry columns for an entry note.
  struct TImpostosProduto {
    // Pointers to fields of n, so that one run of assignments serves both directions. The lists
    // below fill them by position: a field added or moved here must be moved in both lists, or a
    // rate lands in another tax's column.
    QString *cstIcms, *cstIpi, *cstPis, *cstCofins;
    Currency *pRedIcms, *pIcms, *pAgrIcmsSt, *pRedIcmsSt, *pIcmsSt, *pIpi, *pPis, *pCofins;
  };
  const TImpostosProduto alvo =
      nfe.Ide.tpNF == tnSaida
          ? TImpostosProduto{&n.cstICMS, &n.cstIPI, &n.cstPIS, &n.cstCOFINS, &n.PercentRedICMS, &n.PercentICMS,
                             &n.PercentAgrICMSST, &n.PercentRedICMSST, &n.PercentICMSST, &n.PercentIPI, &n.PercentPIS,
                             &n.PercentCOFINS}
          : TImpostosProduto{&n.cstICMSEnt, &n.cstIPIEnt, &n.cstPISEnt, &n.cstCOFINSEnt, &n.pRedICMSEnt, &n.pICMSEnt,
                             &n.pAgrICMSSTEnt, &n.pRedICMSSTEnt, &n.pICMSSTEnt, &n.pIPIEnt, &n.pPISEnt, &n.pCOFINSEnt};
  *alvo.cstIcms = cstIcms;
  *alvo.pRedIcms = imp.ICMS.pRedBC;
  *alvo.pIcms = imp.ICMS.pICMS;
  *alvo.pAgrIcmsSt = imp.ICMS.pMVAST;
  *alvo.pRedIcmsSt = imp.ICMS.pRedBCST;
  *alvo.pIcmsSt = imp.ICMS.pICMSST;
  *alvo.cstIpi = cstIpi;
  *alvo.pIpi = imp.IPI.pIPI;
  *alvo.cstPis = cstPis;
  *alvo.pPis = imp.PIS.pPIS;
  *alvo.cstCofins = cstCofins;
  *alvo.pCofins = imp.COFINS.pCOFINS;
  blo.Gravar(true);
  return id;
}

// Points the CFOP at the nature of the note being imported. A CFOP holds one nature, so the last
// note to use it decides, and a code not in the table changes nothing. TGerarMovimentacaoRetorno
// chooses its CFOP by this same column.
void TImportarNFe::VincularCfop(int idNatOp, const QString& cfop) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE cfops SET idNatOp = ? WHERE codCfop = ?"), {idNatOp, cfop});
}
