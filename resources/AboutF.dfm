object AboutF: TAboutF
  Left = 0
  Top = 0
  ClientWidth = 306
  ClientHeight = 82
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'About Scribora'
  Color = clBtnFace
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  KeyPreview = True
  Position = poScreenCenter
  OnCreate = FormCreate
  OnKeyPress = FormKeyPress
  object GroupBox1: TGroupBox
    Left = 1
    Top = -3
    Width = 304
    Height = 84
    object Image1: TImage
      Left = 8
      Top = 13
      Width = 41
      Height = 36
    end
    object AppName: TLabel
      Left = 60
      Top = 16
      Width = 49
      Height = 13
      AutoSize = True
      Caption = 'Scribora'
    end
    object Version: TLabel
      Left = 60
      Top = 33
      Width = 77
      Height = 13
      AutoSize = True
      Caption = 'Version 1.0.0.23'
    end
    object Notice: TLabel
      Left = 60
      Top = 48
      Width = 166
      Height = 13
      AutoSize = True
      Caption = 'A tabbed plain-text editor, free to use.'
    end
    object Company: TLabel
      Left = 60
      Top = 65
      Width = 53
      Height = 13
      AutoSize = True
      Caption = 'Please visit'
    end
    object URLLabel1: TURLLabel
      Left = 118
      Top = 65
      Width = 137
      Height = 13
      Cursor = crHandPoint
      Caption = 'https://scribora.example.org'
      Command = 'https://scribora.example.org'
      ParentFont = False
      Font.Charset = 1
      Font.Color = clNavy
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsUnderline]
      HoverFont.Charset = 1
      HoverFont.Color = clRed
      HoverFont.Height = -11
      HoverFont.Name = 'MS Sans Serif'
      HoverFont.Style = [fsUnderline]
      ActiveFont.Charset = 1
      ActiveFont.Color = clMaroon
      ActiveFont.Height = -11
      ActiveFont.Name = 'MS Sans Serif'
      ActiveFont.Style = [fsUnderline]
    end
  end
  object OkBtn: TButton
    Left = 262
    Top = 8
    Width = 39
    Height = 21
    Caption = 'OK'
    Default = True
    Cancel = True
    ModalResult = 1
  end
end
