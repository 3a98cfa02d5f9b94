#include "app/ULeitorRetornoBoleto.h"

#include "boleto/VOZaBoleto.h"
#include "boleto/banks/VOZaBancoCaixa.h"
#include "voza/base/Exception.h"

namespace {

using enum TVOZaTipoCobranca;

// Which of Caixa's two layouts wrote the file: as its header tells, else as
// the collection account's layout says (0 SICOB, 1 SIGCB); when neither
// does, the file is refused: read by the other layout, a title's number
// would be read in part and could settle another customer's account.
TVOZaTipoCobranca LayoutCaixa(const TCabecalhoRetorno& c, int layoutConta) {
  const TVOZaTipoCobranca doArquivo = VOZaCaixa::LayoutDoRetorno(c.Registro1, c.Registro2, c.Cnab240);
  if (doArquivo != cobNenhum) return doArquivo;
  if (layoutConta == 0) return cobCaixaSicob;
  if (layoutConta == 1) return cobCaixaEconomica;
  throw Exception(QString::fromUtf8("O arquivo de retorno %1 da Caixa não diz se é do layout SIGCB ou SICOB, e a conta "
                                    "de cobrança da Caixa não tem o layout informado. Informe o Layout (SICOB ou "
                                    "SIGCB) da conta em Financeiro > Base > Caixas (Ficha de Caixas, Dados do Banco) "
                                    "e leia o arquivo de novo. Nenhum título do arquivo foi lido.")
                      .arg(c.Nome));
}

// The layouts that may have written a return of that bank, the likeliest
// first.  Caixa's two are told apart by the file or the account
// (LayoutCaixa); the cooperatives behind 756 and Safra's two wallets by the
// reader that accepts the file.
std::vector<TVOZaTipoCobranca> Layouts(TBancoCobranca banco, const TCabecalhoRetorno& c, int layoutConta) {
  const bool cnab240 = c.Cnab240;
  switch (banco) {
    case TBancoCobranca::BancoDoBrasil: return {cobBancoDoBrasil};
    case TBancoCobranca::Santander: return {cobSantander};
    case TBancoCobranca::CaixaEconomica: return {LayoutCaixa(c, layoutConta)};
    case TBancoCobranca::Bradesco: return {cobBradesco};
    case TBancoCobranca::Itau: return {cobItau};
    case TBancoCobranca::Sicred: return {cobSicred};
    case TBancoCobranca::HSBC: return {cobHSBC};
    case TBancoCobranca::BancoDoNordeste: return {cobBancoDoNordeste};
    case TBancoCobranca::Banrisul: return {cobBanrisul};
    case TBancoCobranca::Bancoob:
      return {cobBancoob, cnab240 ? cobBancoDoBrasilSICOOB : cobBradescoSICOOB};
    case TBancoCobranca::Amazonia: return {cobBancoDaAmazonia};
    case TBancoCobranca::Banestes: return {cobBanestes};
    case TBancoCobranca::Banese: return {cobBanese};
    case TBancoCobranca::BRB: return {cobBRB};
    case TBancoCobranca::Cecred: return {cobBancoCECRED};
    case TBancoCobranca::UnicredRS: return {cobUnicredRS};
    case TBancoCobranca::CrediSIS: return {cobCrediSIS};
    case TBancoCobranca::Uniprime: return {cobUniprime};
    case TBancoCobranca::UnicredES: return {cobUnicredES};
    case TBancoCobranca::ABCBrasil: return {cobBancoABCBrasil};
    case TBancoCobranca::Safra:
      if (cnab240) return {cobBancoSafra};
      return {cobSafraBradesco, cobBancoSafra};
    // Banks whose layouts write remittances but read no return.
    case TBancoCobranca::Mercantil:
    case TBancoCobranca::CitiBank:
    case TBancoCobranca::Nenhum: break;
  }
  return {};
}

bool MesmoNumero(const QString& a, const QString& b) {
  bool okA = false, okB = false;
  const qlonglong x = a.toLongLong(&okA), y = b.toLongLong(&okB);
  return okA && okB && x == y;
}

// The account the file names (agency and account of its first title), else
// the first one: a file of none of them is refused by the component.
const TContaCobranca& ContaDoArquivo(const TLeituraRetorno& l) {
  for (const TContaCobranca& c : l.ContasEmpresa)
    if (MesmoNumero(c.Agencia, l.Cabecalho.Agencia) && MesmoNumero(c.Conta, l.Cabecalho.Conta)) return c;
  return l.ContasEmpresa.front();
}

TTituloRetorno Titulo(TVOZaTitulo& t) {
  TTituloRetorno r;
  r.NossoNumero = t.NossoNumero();
  switch (t.OcorrenciaOriginal.Tipo) {
    // The payments of the title, whatever the bank's code for them.
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoOnLine:
    case toRetornoLiquidadoParcialmente:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro:
    case toRetornoBaixaLiquidadoEdital:
      r.Ocorrencia = TOcorrenciaRetorno::Liquidacao;
      break;
    default: break;
  }
  if (t.OcorrenciaOriginal.Tipo == toRetornoDebitoTarifas)
    r.Ocorrencia = TOcorrenciaRetorno::DebitoTarifas;
  else if (t.OcorrenciaOriginal.Tipo == toRetornoRecebimentoInstrucaoAlterarVencimento)
    r.Ocorrencia = TOcorrenciaRetorno::AlterarVencimento;
  r.DescricaoOcorrencia = t.OcorrenciaOriginal.Descricao();
  r.DataCredito = t.DataCredito.date();
  r.ValorDesconto = t.ValorDesconto;
  r.ValorMoraJuros = t.ValorMoraJuros;
  r.ValorOutrosCreditos = t.ValorOutrosCreditos;
  r.ValorRecebido = t.ValorRecebido;
  r.ValorDespesaCobranca = t.ValorDespesaCobranca;
  r.ValorPago = t.ValorPago;
  r.MotivosRejeicao = t.DescricaoMotivoRejeicaoComando;
  return r;
}

}  // namespace

namespace {

std::vector<TTituloRetorno> LerComLayout(TVOZaTipoCobranca tipo, const TLeituraRetorno& l) {
  TVOZaBoleto boleto;
  boleto.Banco().SetTipoCobranca(tipo);
  boleto.DirArqRetorno = l.Cabecalho.Diretorio;
  boleto.NomeArqRetorno = l.Cabecalho.Nome;
  // Accounts are settled from it: a file cut short is refused whole.
  boleto.ExigirArquivoCompleto = true;
  TVOZaCedente& cedente = boleto.Cedente();
  cedente.TipoInscricao = pJuridica;
  if (!l.ContasEmpresa.empty()) {
    const TContaCobranca& c = ContaDoArquivo(l);
    boleto.LeCedenteRetorno = false;
    if (c.CNPJ.isEmpty())
      throw Exception(QStringLiteral("Informe o CNPJ da empresa ou da conta bancária para conferir o arquivo de retorno."));
    cedente.SetCNPJCPF(c.CNPJ);
    cedente.SetAgencia(c.Agencia);
    cedente.AgenciaDigito = c.AgenciaDigito;
    cedente.SetConta(c.Conta);
    cedente.ContaDigito = c.ContaDigito;
    cedente.CodigoCedente = c.CodigoCedente;
    cedente.Convenio = c.Convenio;
  } else {
    // No account to compare with: the file names its beneficiary.
    boleto.LeCedenteRetorno = l.LeCedenteRetorno;
    try {
      cedente.SetCNPJCPF(l.CNPJCedente);
    } catch (const std::exception&) {
      // A company number the validation refuses is not compared.
    }
    cedente.CodigoCedente = l.Cabecalho.CodigoCedente;
    cedente.SetAgencia(l.Cabecalho.Agencia);
    cedente.SetConta(l.Cabecalho.Conta);
    if (l.Cabecalho.Convenio > 0) cedente.Convenio = QString::number(l.Cabecalho.Convenio);
  }
  boleto.LerRetorno();
  std::vector<TTituloRetorno> r;
  for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) r.push_back(Titulo(*boleto.ListadeBoletos()[i]));
  return r;
}

}  // namespace

std::vector<TTituloRetorno> TLeitorRetornoBoleto::LerRetorno(const TLeituraRetorno& l) {
  const int layoutConta = l.ContasEmpresa.empty() ? -1 : ContaDoArquivo(l).Layout;
  const std::vector<TVOZaTipoCobranca> layouts = Layouts(l.Banco, l.Cabecalho, layoutConta);
  if (layouts.empty())
    throw Exception(QString::fromUtf8("O banco %1 ainda não tem layout de retorno no sistema: o arquivo de retorno "
                                      "não pode ser lido.")
                        .arg(l.Cabecalho.Banco));
  // The first layout that reads the file whole; the refusal of the likeliest
  // one when none does.
  QString recusa;
  for (TVOZaTipoCobranca tipo : layouts) {
    try {
      return LerComLayout(tipo, l);
    } catch (const std::exception& e) {
      if (recusa.isEmpty()) recusa = MensagemDe(e);
    }
  }
  throw Exception(recusa);
}
