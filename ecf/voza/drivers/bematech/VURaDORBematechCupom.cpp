// The coupon, the passenger ticket, the non-fiscal receipt and the tables of
// Bematech printers.
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <cmath>

namespace {

// The value scaled and rounded to the nearest integer (ties to even), in that many digits.
QByteArray DigitosBema(double Valor, int Digitos, double Escala = 100) {
  return NumeroComZeros(std::int64_t(std::nearbyint(Valor * Escala)), Digitos).toLatin1();
}
QByteArray TextoBema(const QString& Texto, int Tamanho) { return TextoParaAnsi(CompletarDireita(Texto, Tamanho)); }
QByteArray InteiroBema(int Valor, int Digitos) { return NumeroComZeros(Valor, Digitos).toLatin1(); }
bool EhPercentualBema(const QString& Tipo) { return Tipo.trimmed() == QLatin1String("%"); }
QByteArray SomaOuDescontoBema(double Valor) { return QByteArray(Valor >= 0 ? "a" : "d") + DigitosBema(std::fabs(Valor), 14); }

}  // namespace

// ---- Coupon ----

void TVURaDORBematech::AbreCupom() {
  TVURaDORConsumidor& c = Consumidor();
  QByteArray campos;
  if (!c.Documento().trimmed().isEmpty()) {
    campos = TextoBema(c.Documento(), 29);
    if (fs25MFD && !c.Nome().trimmed().isEmpty()) {
      campos += TextoBema(c.Nome(), 30);
      if (!c.Endereco().trimmed().isEmpty()) campos += TextoBema(c.Endereco(), 80);
    }
  }
  ZeraAvisoPoucoPapel();
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, '\0') + campos, 10);
  c.SetEnviado(!campos.isEmpty());
  fsTotalPago = 0;
}

void TVURaDORBematech::AbreBilhetePassagem(const QString& Origem, const QString& Destino, const QString& Linha,
                                           const QString& Agencia, const QDateTime& DataHora, const QString& Poltrona,
                                           const QString& Plataforma, TVURaDORTipoBilhete Tipo,
                                           const QString& UFDestino, const QString& PassageiroRG,
                                           const QString& PassageiroNome, const QString& PassageiroEnd) {
  const int t = int(Tipo);
  if (t < int(tbRodIntermun) || t > int(tbAquInternac))
    throw EVURaDORErro(TextoNativo(QStringLiteral("Tipo de Bilhete de passagem desconhecido!")));
  ZeraAvisoPoucoPapel();
  AguardaImpressao = true;
  QByteArray cmd = QByteArrayLiteral("%011");
  for (const QString& s : {Origem, Destino, Linha, QString(), QString(), Agencia}) cmd += TextoBema(s, 40);
  cmd += DataHora.toString(QStringLiteral("ddMMyy")).toLatin1() + DataHora.toString(QStringLiteral("hhmmss")).toLatin1();
  cmd += TextoBema(Poltrona, 2) + TextoBema(Plataforma, 3) + char('0' + (t - int(tbRodIntermun))) + TextoBema(UFDestino, 2) +
         TextoBema(PassageiroRG, 29) + TextoBema(PassageiroNome, 30) + TextoBema(PassageiroEnd, 80);
  EnviaComando(cmd, 10);
  Consumidor().SetEnviado(false);
  fsTotalPago = 0;
}

void TVURaDORBematech::VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo,
                                 int CodDepartamento) {
  if (Qtd > 9999) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Quantidade deve ser inferior a 9999.")));
  const QString descricao = Descricao.trimmed();
  const QByteArray unidade = TextoBema(Unidade, 2);
  const QByteArray aliquota = TextoParaAnsi(AliquotaECF);
  const bool percentual = EhPercentualBema(TipoDescontoAcrescimo);
  const int digitosAjuste = percentual ? 4 : 8;

  if (MFD() && ArredondaItemMFD) {
    QByteArray desconto = QByteArrayLiteral("0000") + '\0', acrescimo = desconto;
    if (ValorDescontoAcrescimo != 0) {
      QByteArray& campo = DescontoAcrescimo.trimmed() == QLatin1String("A") ? acrescimo : desconto;
      campo = DigitosBema(ValorDescontoAcrescimo, digitosAjuste) + '\0';
    }
    const QByteArray cmd = QByteArrayLiteral(">I") + TextoBema(Codigo, 14) + aliquota + unidade +
                           DigitosBema(Qtd, 7, 1000) + DigitosBema(ValorUnitario, 8, 1000) + desconto + acrescimo +
                           TextoParaAnsi(descricao) + '\0';
    try {
      EnviaComando(cmd);
    } catch (const std::exception&) {
      if (!(ST1() & 0x04)) throw;
      // The printer does not know the rounding form: the item goes in another one.
      ArredondaItemMFD = false;
      VendeItem(Codigo, Descricao, AliquotaECF, Qtd, ValorUnitario, ValorDescontoAcrescimo, Unidade,
                TipoDescontoAcrescimo, DescontoAcrescimo, CodDepartamento);
      return;
    }
  } else if (fs25MFD || (DescontoAcrescimo.trimmed() != QLatin1String("D") && ValorDescontoAcrescimo > 0)) {
    ArredondaItemMFD = false;
    std::int64_t valor = 0;
    if (!percentual) {
      valor = std::int64_t(std::nearbyint(ValorDescontoAcrescimo * 100));
    } else if (ValorDescontoAcrescimo != 0) {
      const double total = ArredondarABNT(ValorUnitario * Qtd, 2);
      valor = Arredonda() ? std::int64_t(std::nearbyint(total * ValorDescontoAcrescimo))
                          : TruncarFixo(total * ValorDescontoAcrescimo);
    }
    const QByteArray ajuste = NumeroComZeros(valor, 10).toLatin1(), zeros(10, '0');
    const bool desconto = DescontoAcrescimo.trimmed() == QLatin1String("D");
    const QByteArray cmd = QByteArrayLiteral("?") + aliquota + DigitosBema(ValorUnitario, 9, 1000) +
                           DigitosBema(Qtd, 7, 1000) + (desconto ? ajuste : zeros) + (desconto ? zeros : ajuste) +
                           "01" + QByteArray(20, '0') + unidade + TextoParaAnsi(Codigo.trimmed()) + '\0' +
                           TextoParaAnsi(descricao.left(200)) + '\0';
    EnviaComando(cmd);
  } else {
    ArredondaItemMFD = false;
    const QByteArray qtd = Qtd == std::floor(Qtd) ? DigitosBema(Qtd, 4, 1) : DigitosBema(Qtd, 7, 1000);
    const bool duasCasas = ValorUnitario == ArredondarABNT(ValorUnitario, 2);
    const QByteArray preco = DigitosBema(ValorUnitario, 8, duasCasas ? 100 : 1000);
    const int versao = TextoParaInteiroDef(NumVersao(), 0);
    if (versao >= 300 && !Unidade.trimmed().isEmpty()) EnviaComando(QByteArrayLiteral(">3") + unidade);
    if (DescricaoGrande && descricao.size() > 29 && versao >= 300)
      EnviaComando(QByteArrayLiteral(">4") + TextoParaAnsi(descricao.left(200)));
    const QByteArray cmd = QByteArray(1, duasCasas ? char(0x09) : '8') + TextoBema(Codigo, 13) + TextoBema(descricao, 29) +
                           aliquota + qtd + preco + DigitosBema(ValorDescontoAcrescimo, digitosAjuste);
    EnviaComando(cmd);
  }
  fsTotalPago = 0;
  LimpaTotalizadoresParciais();
}

void TVURaDORBematech::VendeItemEx(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF,
                                   double Qtd, double ValorUnitario, double ValorDescontoAcrescimo,
                                   const QString& Unidade, const QString& TipoDescontoAcrescimo,
                                   const QString& DescontoAcrescimo, int, const TVURaDORDadosItemEx& d) {
  if (Qtd > 9999) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Quantidade deve ser inferior a 9999.")));
  auto primeiro = [](const QString& s) { return s.isEmpty() ? QByteArray(" ") : TextoParaAnsi(s.left(1)); };
  QByteArray c(1, char(0x0A));
  c += TextoBema(Codigo, 14) + TextoBema(d.EAN13, 13) + TextoBema(Descricao, 120) + TextoBema(AliquotaECF, 2) +
       TextoBema(Unidade, 2) + DigitosBema(Qtd, 7, std::pow(10.0, d.CasasDecimaisQtde)) +
       DigitosBema(ValorUnitario, 8, std::pow(10.0, d.CasasDecimaisValor)) + TextoParaAnsi(QString(d.ArredondaTrunca)) +
       primeiro(TipoDescontoAcrescimo) + DigitosBema(ValorDescontoAcrescimo, 8) + TextoBema(d.NCM, 8) +
       TextoBema(d.CFOP, 4) + TextoBema(d.CST_ICMS, 2) + QByteArray::number(d.OrigemProduto) + TextoBema(d.CSOSN, 3) +
       DigitosBema(d.ValorBaseCalculoSN, 8) + DigitosBema(d.ValorICMSRetidoSN, 8) +
       TextoBema(d.InformacaoAdicional, 80) + primeiro(DescontoAcrescimo) +
       CompletarZeros(d.CodigoIBGE.trimmed(), 7).toLatin1() + QByteArray::number(d.ModalidadeBCICMS) +
       DigitosBema(d.PercentualReducaoBCICMS, 4) + QByteArray::number(d.ModalidadeBCICMSST) +
       DigitosBema(d.PercentualMargemICMSST, 4) + DigitosBema(d.PercentualReducaoBCICMSST, 4) +
       DigitosBema(d.ValorReducaoBCICMSST, 15) + DigitosBema(d.AliquotaICMSST, 4) + DigitosBema(d.ValorICMSST, 15) +
       DigitosBema(d.ValorICMSDesonerado, 15) + InteiroBema(d.MotivoDesoneracaoICMS, 2) +
       DigitosBema(d.AliquotaCalculoCreditoSN, 4) + DigitosBema(d.ValorCreditoICMSSN, 15) +
       DigitosBema(d.TotalDosTributos, 8) + TextoBema(d.CST_PIS, 2) + DigitosBema(d.BaseCalculoPIS, 15) +
       DigitosBema(d.AliquotaPIS, 4) + DigitosBema(d.ValorPIS, 15) + DigitosBema(d.QuantidadeVendidaPIS, 15) +
       DigitosBema(d.ValorAliquotaPIS, 15) + TextoBema(d.CST_COFINS, 2) + DigitosBema(d.BaseCalculoCOFINS, 15) +
       DigitosBema(d.AliquotaCOFINS, 4) + DigitosBema(d.ValorCOFINS, 15) + DigitosBema(d.QuantidadeVendidaCOFINS, 15) +
       DigitosBema(d.ValorAliquotaCOFINS, 15);
  EnviaComando(c);
  fsTotalPago = 0;
  LimpaTotalizadoresParciais();
  const QString cest = SomenteNumeros(d.CEST);
  if (!cest.isEmpty())
    EnviaComando(QByteArrayLiteral(">_C") + InteiroBema(NumUltItem(), 3) + CompletarZeros(cest, 7).toLatin1());
}

void TVURaDORBematech::DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                                     const QString& TipoDescontoAcrescimo, int NumItem) {
  if (!fs25MFD) return;
  const int item = NumItem == 0 ? NumUltItem() : NumItem;
  const char tipo = DescontoAcrescimo.trimmed() == QLatin1String("A") ? 'A' : 'D';
  EnviaComando(QByteArrayLiteral("]") + tipo + InteiroBema(item, 3) +
               DigitosBema(ValorDescontoAcrescimo, EhPercentualBema(TipoDescontoAcrescimo) ? 4 : 8));
  LimpaTotalizadoresParciais();
}

void TVURaDORBematech::CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) {
  if (!fs25MFD) return;
  const int item = NumItem == 0 ? NumUltItem() : NumItem;
  const char tipo = TipoAcrescimoDesconto == QLatin1Char('A') ? 'A' : 'D';
  EnviaComando(QByteArrayLiteral("r") + tipo + InteiroBema(item, 3));
  LimpaTotalizadoresParciais();
}

void TVURaDORBematech::CancelaItemVendido(int NumItem) {
  EnviaComando(QByteArray(1, char(0x1F)) + InteiroBema(NumItem, 4));
  LimpaTotalizadoresParciais();
}

void TVURaDORBematech::SubtotalizaCupom(double DescontoAcrescimo, const QByteArray&) {
  EnviaComando(QByteArray(1, ' ') + SomaOuDescontoBema(DescontoAcrescimo));
  fsTotalPago = 0;
  LimpaTotalizadoresParciais();
}

void TVURaDORBematech::EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao, bool,
                                       int) {
  EnviaComando(QByteArrayLiteral("H") + TextoParaAnsi(CodFormaPagto) + DigitosBema(Valor, 14) + Observacao.left(80));
  fsTotalPago += ArredondarABNT(Valor, 2);
}

void TVURaDORBematech::FechaCupom(const QByteArray& Observacao, int) {
  TVURaDORConsumidor& c = Consumidor();
  QByteArray texto;
  if (!c.Documento().isEmpty() && !c.Enviado()) {
    texto = "CNPJ/CPF: " + TextoParaAnsi(c.Documento()) + '\n';
    if (!c.Nome().isEmpty()) {
      texto += "Nome: " + TextoParaAnsi(c.Nome()) + '\n';
      if (!c.Endereco().isEmpty()) texto += "Endereco: " + TextoParaAnsi(c.Endereco()) + '\n';
    }
  }
  texto += Observacao;
  if (!Operador.isEmpty()) {
    if (!texto.isEmpty()) texto += '\n';
    texto += "Operador: " + TextoParaAnsi(Operador);
  }
  if (!texto.endsWith('\n')) texto += '\n';
  texto = texto.left(492);
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, char(0x22)) + texto, 15);
  fsTotalPago = 0;
}

void TVURaDORBematech::CancelaCupom(int) {
  const quint8 r17 = quint8(RetornaInfoECF(QStringLiteral("17")).left(1).leftJustified(1, '\0')[0]);
  if (!(r17 & 0x20)) {
    if (fs25MFD) {
      quint8 r65 = 0;
      try {
        r65 = quint8(RetornaInfoECF(QStringLiteral("65")).left(1).leftJustified(1, '\0')[0]);
      } catch (const std::exception&) {
        r65 = 0;
      }
      if (r65 & 0x40) {
        try {
          AguardaImpressao = true;
          EnviaComando(QByteArrayLiteral("f"), 5);
        } catch (const std::exception&) {
          // The coupon is cancelled below all the same.
        }
      }
    } else if (r17 & 0x01) {
      // An older printer cancels a sale only after one more item.
      VendeItem(QStringLiteral("00000"), QStringLiteral("CUPOM SERA CANCELADO"), QStringLiteral("NN"), 1, 0.01, 0,
                QString(), QStringLiteral("%"), QStringLiteral("D"), -1);
    }
  }
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, char(0x0E)), 15);
  fsTotalPago = 0;
  LimpaTotalizadoresParciais();
  try {
    if (!MFD() || Estado() == estRelatorio) FechaRelatorio();
  } catch (const std::exception&) {
    // Nothing was left open.
  }
}

// ---- Non-fiscal receipt ----

void TVURaDORBematech::AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  if (fs25MFD) {
    QString d = CPF_CNPJ;
    while (d.endsWith(QLatin1Char(' '))) d.chop(1);
    QByteArray campos;
    if (!d.isEmpty()) {
      campos = TextoBema(d, 29);
      if (!Nome.isEmpty()) {
        campos += TextoBema(Nome, 30);
        if (!Endereco.isEmpty()) campos += TextoBema(Endereco, 80);
      }
    }
    AguardaImpressao = true;
    EnviaComando(QByteArrayLiteral("M") + campos, 5);
  }
  fsNFValor = 0;
  fsNFCodCNF.clear();
  LimpaTotalizadoresParciais();
}

void TVURaDORBematech::RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray&) {
  LimpaTotalizadoresParciais();
  if (fs25MFD) {
    QString cod = CodCNF;
    if (cod == QLatin1String("SA")) cod = QStringLiteral("29");
    else if (cod == QLatin1String("SU")) cod = QStringLiteral("30");
    EnviaComando(QByteArrayLiteral("N") + TextoParaAnsi(cod) + DigitosBema(Valor, 14));
    fsNFValor = 0;
    return;
  }
  if (!fsNFCodCNF.isEmpty())
    throw EVURaDORErro(TextoNativo(QStringLiteral("Essa versão de ECF apenas permite o registro de 1 Item não Fiscal")));
  fsNFCodCNF = CodCNF;
  fsNFValor = Valor;
}

void TVURaDORBematech::SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray&) {
  LimpaTotalizadoresParciais();
  if (fs25MFD)
    EnviaComando(QByteArrayLiteral("O") + SomaOuDescontoBema(DescontoAcrescimo));
  else
    fsNFValor = qMax(0.0, fsNFValor + DescontoAcrescimo);
}

void TVURaDORBematech::EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor,
                                                const QByteArray& Observacao, bool ImprimeVinculado) {
  LimpaTotalizadoresParciais();
  if (fs25MFD)
    EfetuaPagamento(CodFormaPagto, Valor, Observacao, ImprimeVinculado, 0);
  else
    fsNFCodFPG = CodFormaPagto;
}

void TVURaDORBematech::FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) {
  LimpaTotalizadoresParciais();
  if (fs25MFD) {
    FechaCupom(Observacao, IndiceBMP);
  } else if (!fsNFCodFPG.isEmpty() && !fsNFCodCNF.isEmpty() && fsNFValor > 0) {
    NaoFiscalCompleto(fsNFCodCNF, fsNFValor, fsNFCodFPG, Observacao, IndiceBMP);
    fsNFCodCNF.clear();
    fsNFCodFPG.clear();
    fsNFValor = 0;
  }
}

void TVURaDORBematech::CancelaNaoFiscal() {
  LimpaTotalizadoresParciais();
  if (fs25MFD) EnviaComando(QByteArrayLiteral("Q"));
}

void TVURaDORBematech::NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto,
                                         const QByteArray& Obs, int IndiceBMP) {
  LimpaTotalizadoresParciais();
  if (fs25MFD) {
    TVURaDORClass::NaoFiscalCompleto(CodCNF, Valor, CodFormaPagto, Obs, IndiceBMP);
    return;
  }
  const TVURaDORFormaPagamento* fpg = AchaFPGIndice(CodFormaPagto);
  if (!fpg)
    throw EVURaDORErro(
        TextoNativo(QStringLiteral("Forma de pagamento: ") + CodFormaPagto + QStringLiteral(" não encontrada")));
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, char(0x19)) + TextoParaAnsi(CodCNF) + DigitosBema(Valor, 14) +
                   TextoBema(fpg->Descricao, 16),
               13);
}
