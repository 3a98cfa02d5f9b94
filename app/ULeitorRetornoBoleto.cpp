#include "app/ULeitorRetornoBoleto.h"

#include "boleto/VOZaBoleto.h"
#include "voza/base/Exception.h"

namespace {

TVOZaTipoCobranca TipoCobranca(TBancoCobranca banco) {
  switch (banco) {
    case TBancoCobranca::BancoDoBrasil: return TVOZaTipoCobranca::cobBancoDoBrasil;
    case TBancoCobranca::Santander: return TVOZaTipoCobranca::cobSantander;
    case TBancoCobranca::CaixaEconomica: return TVOZaTipoCobranca::cobCaixaEconomica;
    case TBancoCobranca::Bradesco: return TVOZaTipoCobranca::cobBradesco;
    case TBancoCobranca::Itau: return TVOZaTipoCobranca::cobItau;
    case TBancoCobranca::Sicred: return TVOZaTipoCobranca::cobSicred;
    case TBancoCobranca::HSBC: return TVOZaTipoCobranca::cobHSBC;
    case TBancoCobranca::BancoDoNordeste: return TVOZaTipoCobranca::cobBancoDoNordeste;
    case TBancoCobranca::Banrisul: return TVOZaTipoCobranca::cobBanrisul;
    case TBancoCobranca::Bancoob: return TVOZaTipoCobranca::cobBancoob;
    case TBancoCobranca::Nenhum: break;
  }
  return TVOZaTipoCobranca::cobNenhum;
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
  r.MotivosRejeicao = t.DescricaoMotivoRejeicaoComando;
  return r;
}

}  // namespace

std::vector<TTituloRetorno> TLeitorRetornoBoleto::LerRetorno(const TLeituraRetorno& l) {
  TVOZaBoleto boleto;
  boleto.Banco().SetTipoCobranca(TipoCobranca(l.Banco));
  if (boleto.Banco().Numero() == 0)
    throw Exception(QString::fromUtf8("O banco %1 ainda não tem layout de boletos no sistema: o arquivo de retorno "
                                      "não pode ser lido.")
                        .arg(l.Cabecalho.Banco));
  boleto.DirArqRetorno = l.Cabecalho.Diretorio;
  boleto.NomeArqRetorno = l.Cabecalho.Nome;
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
